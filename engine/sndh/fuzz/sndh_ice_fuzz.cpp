// libFuzzer: the header parser and the ICE depacker on arbitrary bytes; a depacked result is
// parsed too, as a loader does.
#include <cstddef>
#include <cstdint>

#include "engine/sndh/ice.h"
#include "engine/sndh/sndh_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::ParseSndhHeader(data, size);
  if (const auto unpacked = engine::IceDepack(data, size)) {
    engine::ParseSndhHeader(unpacked->data(), unpacked->size());
  }
  return 0;
}
