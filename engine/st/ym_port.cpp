#include "engine/st/ym_port.h"

namespace engine {
namespace {

// The YM sits on the upper data byte and decodes A1 only: select at 0xFF8800 + 4n, data at
// 0xFF8802 + 4n.
bool IsData(uint32_t offset) {
  return offset & 2;
}

}  // namespace

uint8_t YmPort::Read8(uint32_t offset, uint64_t) {
  // The odd byte of the word floats high.
  if (offset & 1) return 0xff;
  return sound_.ReadYmData();
}

void YmPort::Write8(uint32_t offset, uint8_t value, uint64_t cycle) {
  if (offset & 1) return;
  if (!IsData(offset)) {
    sound_.SelectYmRegister(value);
    return;
  }
  trace_.CloseRowsUntil(cycle, sound_);
  trace_.OnDataWrite(sound_.SelectedYmRegister(), value);
  sound_.WriteYmData(value);
}

uint16_t YmPort::Read16(uint32_t offset, uint64_t cycle) {
  return uint16_t(Read8(offset, cycle) << 8 | 0xff);
}

void YmPort::Write16(uint32_t offset, uint16_t value, uint64_t cycle) {
  Write8(offset, uint8_t(value >> 8), cycle);
}

}  // namespace engine
