// How an MFP timer makes a replay rate: prescaler, data register and a software divider (the
// number of timeouts per play call).
#pragma once

#include <cstdint>

namespace engine {

struct ReplayTimer {
  uint8_t control = 5;  // prescaler 64
  uint8_t data = 192;   // 0 stands for 256
  int divider = 4;

  uint32_t MfpCyclesPerTimeout() const;
  double Hz() const;
};

// The setting closest to `hz` (exact where the MFP can make it) with at most 8 timeouts per play
// call, more only for rates below 6 Hz. For timer C the 200 Hz that TOS
// runs it at is kept whenever a whole divider gives the rate, so that _hz_200 stays as it is:
// TC50 is 2,457,600 / 64 / 192 / 4.
ReplayTimer ChooseReplayTimer(int hz, bool keepTimerC200Hz);

}  // namespace engine
