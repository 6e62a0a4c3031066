#include "tools/torvex-record/level_watch.h"

#include <cstddef>

#include "music/music.h"

namespace {

std::array<int32_t, 3> readLevels = {-1, -1, -1};

}  // namespace

std::array<int32_t, 3> TakeReadLevels() {
  std::array<int32_t, 3> levels = readLevels;
  readLevels = {-1, -1, -1};
  return levels;
}

// The linker's --wrap names for ChannelLevel(int).
extern "C" int32_t __real__Z12ChannelLeveli(int32_t channel);

extern "C" int32_t __wrap__Z12ChannelLeveli(int32_t channel) {
  const int32_t level = __real__Z12ChannelLeveli(channel);
  if (channel >= 0 && channel < 3) readLevels[static_cast<size_t>(channel)] = level;
  return level;
}
