#include "tools/torvex-record/music_clock.h"

#if TORVEX_HOST_MUSIC
#include "music/host_music.h"
#endif

uint32_t MusicClock::NextRefresh() {
  const int64_t before = refreshes_ * kSampleRate / refreshHz_;
  ++refreshes_;
  return static_cast<uint32_t>(refreshes_ * kSampleRate / refreshHz_ - before);
}

void MusicClock::Advance() {
  const uint32_t frames = NextRefresh();
#if TORVEX_HOST_MUSIC
  AdvanceHostMusic(frames);
#else
  (void)frames;  // no music front in the tree yet: nothing plays
#endif
}
