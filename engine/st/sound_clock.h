// Clocks of the PAL STE that the sound chips run from.
#pragma once

#include <cstdint>

namespace engine {

// The PAL master clock 32,084,988 Hz / 4.
constexpr uint32_t kCpuHz = 8021247;
// The STE's YM-2149 runs at the master clock / 16 = CPU clock / 4 = 2,005,312 Hz (the STE's
// combined MMU/GLUE divides its 2 MHz from the master clock; the plain ST's 2,000,000 Hz figure and
// the 2,002,653 Hz of ST machines with an 8.0106 MHz CPU do not apply), and steps its counters at
// that clock / 8: one tick every 32 CPU cycles.
constexpr uint32_t kCpuCyclesPerYmTick = 32;

}  // namespace engine
