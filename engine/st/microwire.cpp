#include "engine/st/microwire.h"

#include <algorithm>

namespace engine {
namespace {

// The interface shifts one bit per microsecond (8 CPU cycles), MSB first, and rotates both
// registers as it goes: programs poll the mask register until it reads back its written value.
constexpr int kCyclesPerBit = 8;
constexpr int kBits = 16;

uint16_t RotateLeft(uint16_t v, int n) {
  n &= 15;
  return static_cast<uint16_t>((v << n) | (v >> ((16 - n) & 15)));
}

}  // namespace

void Microwire::Reset() {
  *this = Microwire();
}

int Microwire::BitsShifted(uint64_t cycle) const {
  if (!started_ || cycle <= start_) return started_ ? 0 : kBits;
  return static_cast<int>(std::min<uint64_t>(kBits, (cycle - start_) / kCyclesPerBit));
}

uint16_t Microwire::Read(uint32_t offset, uint64_t cycle) const {
  const int shifted = BitsShifted(cycle) % kBits;
  return RotateLeft(offset == 0x22 ? data_ : mask_, shifted);
}

void Microwire::Write(uint32_t offset, uint16_t value, uint64_t cycle) {
  if (offset == 0x24) {
    mask_ = value;
    return;
  }
  data_ = value;
  start_ = cycle;
  started_ = true;
  // The LMC1992 takes the bits that fall under the mask, in order; the last 11 form a command.
  uint32_t bits = 0;
  int count = 0;
  for (int b = 15; b >= 0; --b) {
    if (mask_ & (1 << b)) {
      bits = (bits << 1) | ((value >> b) & 1);
      ++count;
    }
  }
  Deliver(bits, count);
}

// Command: 2 address bits (10 = LMC1992), 3 function bits, 6 data bits (LMC1992 data sheet,
// with the STE's assignments from Atari's developer notes).
void Microwire::Deliver(uint32_t bits, int count) {
  if (count < 11 || ((bits >> 9) & 3) != 2) return;
  const int function = (bits >> 6) & 7;
  const int value = bits & 0x3f;
  switch (function) {
    case 0:
      if ((value & 3) != 3) lmc_.ymMix = value & 3;
      break;
    case 1:
      lmc_.bassDb = 2 * std::min(value, 12) - 12;
      break;
    case 2:
      lmc_.trebleDb = 2 * std::min(value, 12) - 12;
      break;
    case 3:
      lmc_.masterDb = 2 * std::min(value, 40) - 80;
      break;
    case 4:
      lmc_.rightDb = 2 * std::min(value, 20) - 40;
      break;
    case 5:
      lmc_.leftDb = 2 * std::min(value, 20) - 40;
      break;
    default:
      break;
  }
}

}  // namespace engine
