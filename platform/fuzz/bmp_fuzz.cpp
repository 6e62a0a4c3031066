// libFuzzer entry: any bytes given to the BMP reader either decode to a consistent surface or to
// nothing, and never lead it outside the block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/core/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<platform::Surface> s = platform::DecodeBmp(data, size);
  if (s && s->pixels.size() != static_cast<size_t>(s->width) * s->height) std::abort();
  return 0;
}
