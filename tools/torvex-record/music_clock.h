// Advances the host's music by one display refresh per flip, in whole output sample frames that
// add up exactly over a run.
#pragma once

#include <cstdint>

class MusicClock {
 public:
  static constexpr int64_t kSampleRate = 44100;

  explicit MusicClock(int refreshHz) : refreshHz_(refreshHz) {}
  // Sample frames that the next refresh covers; advances the clock by one refresh.
  uint32_t NextRefresh();
  // Moves the playing tune on by one refresh.
  void Advance();

 private:
  int64_t refreshHz_;
  int64_t refreshes_ = 0;
};
