// One display refresh per flip in whole output sample frames, adding up exactly over a run.
#pragma once

#include <cstdint>

class MusicClock {
 public:
  static constexpr int64_t kSampleRate = 44100;

  explicit MusicClock(int refreshHz) : refreshHz_(refreshHz) {}
  // Sample frames that the next refresh covers; advances the clock by one refresh.
  uint32_t NextRefresh();

 private:
  int64_t refreshHz_;
  int64_t refreshes_ = 0;
};
