#include "engine/st/host_call.h"
#include "engine/st/ram.h"

namespace engine {

uint32_t RomAddress(RomEntry entry) {
  return kRomBase + Get32(kRomImage + kRomEntryTable + 4 * static_cast<uint32_t>(entry));
}

}  // namespace engine
