// A music front that plays nothing and writes down what it was asked, for tests of the screens
// and the program flow. The levels it reports can be set.
#pragma once

#include <cstdint>
#include <vector>

#include "music/music.h"

struct MusicStart {
  const uint8_t* tune;
  int32_t length;
  int32_t subTune;
};

struct MusicRecord {
  std::vector<MusicStart> starts;
  int stops = 0;
  int levelReads = 0;
  int32_t levels[3] = {0, 0, 0};
};

// The calls made since the last reset.
MusicRecord& RecordedMusic();
void ResetRecordedMusic();
