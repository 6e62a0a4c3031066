// The STE's microwire interface (0xFF8922 data, 0xFF8924 mask) and the LMC1992 behind it.
#pragma once

#include <cstdint>

namespace engine {

struct Lmc1992Settings {
  int masterDb = 0;  // -80..0 in 2 dB steps
  int leftDb = 0;    // -40..0
  int rightDb = 0;   // -40..0
  int bassDb = 0;    // -12..+12
  int trebleDb = 0;  // -12..+12
  int ymMix = 1;     // 0: YM at -12 dB, 1: YM mixed in, 2: YM off
};

class Microwire {
 public:
  void Reset();
  // `offset` is 0x22 (data) or 0x24 (mask); whole-word accesses as the hardware takes them.
  uint16_t Read(uint32_t offset, uint64_t cycle) const;
  void Write(uint32_t offset, uint16_t value, uint64_t cycle);
  const Lmc1992Settings& Settings() const { return lmc_; }

 private:
  int BitsShifted(uint64_t cycle) const;
  void Deliver(uint32_t bits, int count);

  uint16_t data_ = 0;
  uint16_t mask_ = 0;
  uint64_t start_ = 0;
  bool started_ = false;
  Lmc1992Settings lmc_;
};

}  // namespace engine
