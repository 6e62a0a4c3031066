/*
 * Checks that a music clock hands out whole sample frames without drifting over three seconds.
 */
#include "tools/torvex-record/music_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

TEST(MusicClock, RefreshesAddUpToExactlyOneSecondPerRateFlips) {
  // 44100 divides evenly by 50, 60 and 75; 144 gives 306.25, so its refreshes must mix 306 and
  // 307.
  for (int hz : {50, 60, 75, 144}) {
    MusicClock clock(hz);
    uint32_t total = 0;
    uint32_t shortest = UINT32_MAX;
    uint32_t longest = 0;
    for (int i = 0; i < hz * 3; ++i) {
      const uint32_t frames = clock.NextRefresh();
      total += frames;
      shortest = std::min(shortest, frames);
      longest = std::max(longest, frames);
    }
    EXPECT_EQ(total, 3u * 44100) << hz;
    EXPECT_LE(longest - shortest, 1u) << hz;
  }
}

}  // namespace
