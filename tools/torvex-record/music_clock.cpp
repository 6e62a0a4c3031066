#include "tools/torvex-record/music_clock.h"

uint32_t MusicClock::NextRefresh() {
  const int64_t before = refreshes_ * kSampleRate / refreshHz_;
  ++refreshes_;
  return static_cast<uint32_t>(refreshes_ * kSampleRate / refreshHz_ - before);
}
