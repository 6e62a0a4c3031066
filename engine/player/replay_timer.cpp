#include "engine/player/replay_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/st/clocks.h"

namespace engine {
namespace {

constexpr uint32_t kPrescale[8] = {0, 4, 10, 16, 50, 64, 100, 200};
constexpr int kSystemHz = 200;
// Timeouts per play call at the most, unless the rate is below what timer C reaches that way
// (48 Hz at prescale 200 and data 256, so 6 Hz with 8). A player on the machine programs timer
// C near the replay rate: run at a few kHz so that a software divider could hit the rate more
// exactly, the timer would take a share of the processor and delay the tune's own interrupts.
// Measured against the reference player's traces (the fidelity set): a bound of 8 matches 10
// tunes more than one of 64, and 2, 4 or 16 each lose tunes that 8 matches.
constexpr int kMaxDivider = 8;

}  // namespace

uint32_t ReplayTimer::MfpCyclesPerTimeout() const {
  return kPrescale[control & 7] * (data == 0 ? 256u : data);
}

double ReplayTimer::Hz() const {
  return double(kMfpHz) / MfpCyclesPerTimeout() / divider;
}

ReplayTimer ChooseReplayTimer(int hz, bool keepTimerC200Hz) {
  ReplayTimer best;
  if (hz <= 0) hz = 50;
  hz = std::min<int>(hz, kMfpHz / kPrescale[1]);  // one timeout per call at the fastest
  if (keepTimerC200Hz && kSystemHz % hz == 0) {
    best.divider = kSystemHz / hz;
    return best;
  }
  // Smallest error in the period, then the fewest interrupts (the smallest divider).
  const double wanted = double(kMfpHz) / hz;  // MFP cycles per play call
  const int maxDivider = std::max(kMaxDivider, int(std::ceil(wanted / (kPrescale[7] * 256.0))));
  double bestError = INFINITY;
  for (int divider = 1; divider <= maxDivider; ++divider) {
    for (uint8_t control = 1; control < 8; ++control) {
      const double data = std::round(wanted / divider / kPrescale[control]);
      if (data < 1 || data > 256) continue;
      const double error = std::abs(data * kPrescale[control] * divider - wanted);
      if (error < bestError - 1e-9) {
        bestError = error;
        best = {control, uint8_t(int(data) & 0xFF), divider};
      }
    }
  }
  return best;
}

}  // namespace engine
