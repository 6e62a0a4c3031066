// The ends of display enable in a 50 Hz low-resolution frame, which timer B's input counts: 200
// lines from line 63, each ending 376 cycles into its 512 (the shifter's 320 pixels start 56
// cycles in). Frames start at multiples of kCyclesPerVbl. CPU cycles.
#pragma once

#include <cstdint>

#include "engine/st/mfp.h"

namespace engine {

class DisplayLines final : public MfpInputTimetable {
 public:
  uint64_t PulsesIn(uint64_t from, uint64_t to) const override;
  uint64_t PulseAfter(uint64_t from, uint64_t n) const override;
};

}  // namespace engine
