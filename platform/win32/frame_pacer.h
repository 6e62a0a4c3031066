// Paces flips at the display's vertical blank and, when set, a frame-rate limit. Where the system
// has no wait that really blocks until the blank (composition off, as under Wine), a
// high-resolution deadline at the refresh rate stands in, so a loop never outruns the display.
#pragma once

#include <cstdint>

namespace platform::win32 {

class FramePacer {
 public:
  FramePacer();
  // Refresh rates of 0 or 1 Hz (unknown) count as 60 Hz; fps 0 means no limit.
  void Configure(int refreshHz, int fpsLimit);
  void WaitForFrame();

 private:
  int64_t Now() const;
  void SleepUntil(int64_t deadline) const;
  bool WaitForBlank() const;

  using BlankWait = long(__stdcall*)();
  BlankWait blankWait_ = nullptr;
  int64_t frequency_ = 1;
  int64_t displayTicks_ = 0;
  int64_t limitTicks_ = 0;
  int64_t deadline_ = 0;
  int64_t lastFlip_ = 0;
};

}  // namespace platform::win32
