#include "assets/embedded.h"
#include "engine/dll/osme.h"
#include "music/engine_copy.h"
#include "music/music.h"
#include "music/music_entries.h"

void* musicEntries[kMusicEntryCount];

namespace {

// Where each entry's name stands in the block of engine names.
constexpr int kNameIndex[kMusicEntryCount] = {2, 1, 3, 7, 5, 0, 4, 6};

using PlayMem = int32_t(OSME_CALL*)(const void*, int32_t, int32_t);
using ChannelVU = int32_t(OSME_CALL*)(int32_t);
using Stop = int32_t(OSME_CALL*)();

// Without all three called entries the front stays silent and reads level 0.
bool CalledEntriesFound() {
  return musicEntries[kPlayMusicMem] != nullptr && musicEntries[kChannelVU] != nullptr &&
         musicEntries[kStopMusic] != nullptr;
}

template <typename Entry>
Entry Called(MusicEntry entry) {
  return reinterpret_cast<Entry>(musicEntries[entry]);
}

}  // namespace

const char* MusicEntryName(int entry) {
  const char* name = reinterpret_cast<const char*>(blockEngineNames);
  for (int i = 0; i < kNameIndex[entry]; ++i) {
    while (*name != '\0') ++name;
    ++name;
  }
  return name;
}

int32_t StartMusic(const uint8_t* tune, int32_t length, int32_t subTune) {
  void* copy = MapEngineCopy();
  for (int i = 0; i < kMusicEntryCount; ++i) {
    musicEntries[i] = copy != nullptr ? FindEngineEntry(copy, MusicEntryName(i)) : nullptr;
  }
  if (CalledEntriesFound()) Called<PlayMem>(kPlayMusicMem)(tune, length, subTune);
  return 0;
}

int32_t StopMusic() {
  if (CalledEntriesFound()) Called<Stop>(kStopMusic)();
  return 0;
}

int32_t ChannelLevel(int32_t channel) {
  return CalledEntriesFound() ? Called<ChannelVU>(kChannelVU)(channel) : 0;
}
