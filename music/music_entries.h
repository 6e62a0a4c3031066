// The engine's entry points as the front found them at the latest start, in this order. An
// entry the engine does not export stays null; only the first three are ever called.
#pragma once

enum MusicEntry {
  kPlayMusicMem,
  kChannelVU,
  kStopMusic,
  kPauseMusic,
  kResumeMusic,
  kSetVolume,
  kPlayMusicFile,
  kMusicInfo,
  kMusicEntryCount
};

extern void* musicEntries[kMusicEntryCount];

// The entry's export name, taken from the embedded block of engine names.
const char* MusicEntryName(int entry);
