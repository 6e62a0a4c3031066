// The engine DLL's face: twelve C-convention exports. Every result is a 32-bit integer; 0 is
// success. One mapped copy of the DLL plays one tune at a time on its own playback thread.
#pragma once

#include <cstdint>

#ifdef _WIN32
#define OSME_CALL __cdecl
#else
#define OSME_CALL
#endif
#ifdef OSME_BUILDING_DLL
#define OSME_API extern "C" __declspec(dllexport)
#else
#define OSME_API extern "C"
#endif

constexpr int32_t kOsmeOk = 0;
constexpr int32_t kOsmeNotATune = -3001;       // not SNDH (plain or ICE) that the engine can play
constexpr int32_t kOsmeNoSoundOutput = -3002;  // DirectSound could not be opened
constexpr int32_t kOsmeNothingLoaded = -1;     // getOSMEMusicInfo with no tune

// The record getOSMEMusicInfo fills: 280 bytes, little-endian, texts zero-terminated and cut to
// fit. Frame counts are at 44,100 Hz.
struct OsmeMusicInfo {
  char title[64];           //   0
  char composer[64];        //  64
  char ripper[32];          // 128
  char converter[32];       // 160
  char year[8];             // 192
  int32_t subTuneCount;     // 200
  int32_t defaultSubTune;   // 204
  int32_t subTune;          // 208: the one playing, from 1
  int32_t replayTimer;      // 212: 'A'..'D' for the MFP timers, 'V' for the vertical blank
  int32_t replayHz;         // 216
  int32_t seconds;          // 220: the sub-tune's length, 0 when the file does not say
  int32_t usesDmaSound;     // 224: 0 or 1
  int32_t state;            // 228: 0 stopped, 1 playing, 2 paused
  int32_t volume;           // 232: 0..100
  int32_t qualityFilter;    // 236: the ST output filter, 0 or 1
  int32_t sampleRate;       // 240
  int32_t bufferFrames;     // 244: length of the looping output buffer
  int32_t leadFrames;       // 248: frames kept queued ahead of the play cursor
  int32_t queuedFrames;     // 252: frames queued at the latest wake (the output latency)
  int32_t minQueuedFrames;  // 256: the fewest seen at a wake: the margin left
  int32_t playedFrames;     // 260: since the start, modulo 2^32
  int32_t underruns;        // 264: times the sound card overtook the written audio
  int32_t threadCpuMs;      // 268: the playback thread's user and kernel time
  int32_t wakeups;          // 272: times the playback thread woke to serve the output
  int32_t lastResult;       // 276: as getProcResult
};
static_assert(sizeof(OsmeMusicInfo) == 280);

// Plays a tune from memory (plain or ICE-packed SNDH; sub-tune from 1, 0 the default): starts
// the sound output and the playback thread. 0, kOsmeNotATune or kOsmeNoSoundOutput.
OSME_API int32_t OSME_CALL playOSMEMusicMem(const void* data, int32_t length, int32_t subTune);
// As playOSMEMusicMem, for a file.
OSME_API int32_t OSME_CALL playOSMEMusicFile(const char* fileName, int32_t subTune);
// Ends the tune: returns once the playback thread has stopped; the output is silenced, closed.
OSME_API int32_t OSME_CALL stopOSMEMusic();
OSME_API int32_t OSME_CALL pauseOSMEMusic();
OSME_API int32_t OSME_CALL resumeOSMEMusic();
// YM voice 0..2 (clamped): the amplitude setting 0..15 belonging to the sample heard now, 15
// under envelope control. Never waits.
OSME_API int32_t OSME_CALL getOSMEChannelVU(int32_t channel);
OSME_API int32_t OSME_CALL setOSMEVolume(int32_t percent);  // 100 is full
// Ramps the volume down to 0 over the given time; the tune plays on, silent.
OSME_API int32_t OSME_CALL fadeOutOSMEVolume(int32_t milliseconds);
OSME_API int32_t OSME_CALL getOSMEMusicInfo(OsmeMusicInfo* info);
OSME_API int32_t OSME_CALL setQualityFilter(int32_t on);  // the ST's output low-pass
// Non-zero: start, stop and (for tunes started afterwards) underruns are reported with
// OutputDebugString.
OSME_API int32_t OSME_CALL setDebugInfo(int32_t on);
// The result of the latest play, stop, pause or resume call.
OSME_API int32_t OSME_CALL getProcResult();
