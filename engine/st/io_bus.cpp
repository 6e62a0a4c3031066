#include "engine/st/io_bus.h"

namespace engine {

uint16_t IoDevice::Read16(uint32_t offset, uint64_t cycle) {
  return uint16_t(Read8(offset, cycle) << 8 | Read8(offset + 1, cycle));
}

void IoDevice::Write16(uint32_t offset, uint16_t value, uint64_t cycle) {
  Write8(offset, uint8_t(value >> 8), cycle);
  Write8(offset + 1, uint8_t(value), cycle);
}

}  // namespace engine
