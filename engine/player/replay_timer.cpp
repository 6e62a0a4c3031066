#include "engine/player/replay_timer.h"

#include <cmath>
#include <cstdlib>

#include "engine/st/clocks.h"

namespace engine {
namespace {

constexpr uint32_t kPrescale[8] = {0, 4, 10, 16, 50, 64, 100, 200};
constexpr int kMaxDivider = 64;
constexpr int kSystemHz = 200;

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
  if (keepTimerC200Hz && kSystemHz % hz == 0) {
    best.divider = kSystemHz / hz;
    return best;
  }
  // Smallest error in the period, then the fewest interrupts (the smallest divider).
  const double wanted = double(kMfpHz) / hz;  // MFP cycles per play call
  double bestError = INFINITY;
  for (int divider = 1; divider <= kMaxDivider; ++divider) {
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
