/* osme.h: the face of osmeDLL.dll, an SNDH music engine (a 68000, the MFP 68901 timers, the
 * YM-2149 and the STE's DMA sound, emulated) for 32-bit Windows programs in C or C++.
 *
 * Twelve exports, C calling convention (cdecl), every result a 32-bit integer, 0 for success.
 * One loaded copy of the DLL plays one tune at a time on a playback thread of its own, into
 * DirectSound bound to the window that was in the foreground when the DLL was loaded. Every
 * export may be called from any thread at any time; a start or stop waits for one that another
 * thread has under way. */
#ifndef OSME_H
#define OSME_H

#include <stdint.h>

#ifdef _WIN32
#define OSME_CALL __cdecl
#else
#define OSME_CALL
#endif

#if defined(OSME_BUILDING_DLL)
#define OSME_API __declspec(dllexport)
#elif defined(_WIN32)
#define OSME_API __declspec(dllimport)
#else
#define OSME_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Results. */
enum {
  kOsmeOk = 0,
  kOsmeNothingLoaded = -1,   /* getOSMEMusicInfo while no tune plays */
  kOsmeNotATune = -3001,     /* not SNDH (plain or ICE-packed) that the engine can play */
  kOsmeNoSoundOutput = -3002 /* DirectSound could not be opened */
};

/* The record getOSMEMusicInfo fills: 280 bytes, no padding, little-endian; texts are
 * zero-terminated and cut to fit. Frame counts are at the output's 44,100 Hz. */
typedef struct OsmeMusicInfo {
  char title[64];          /*   0 */
  char composer[64];       /*  64 */
  char ripper[32];         /* 128 */
  char converter[32];      /* 160 */
  char year[8];            /* 192 */
  int32_t subTuneCount;    /* 200 */
  int32_t defaultSubTune;  /* 204 */
  int32_t subTune;         /* 208: the one playing, from 1 */
  int32_t replayTimer;     /* 212: 'A'..'D' for the MFP timers, 'V' for the vertical blank */
  int32_t replayHz;        /* 216 */
  int32_t seconds;         /* 220: the sub-tune's length, 0 when the file does not say */
  int32_t usesDmaSound;    /* 224: 0 or 1 */
  int32_t state;           /* 228: 0 stopped, 1 playing, 2 paused */
  int32_t volume;          /* 232: 0..100 */
  int32_t qualityFilter;   /* 236: the ST output filter, 0 or 1 */
  int32_t sampleRate;      /* 240 */
  int32_t bufferFrames;    /* 244: length of the looping output buffer */
  int32_t leadFrames;      /* 248: frames kept queued ahead of the play cursor */
  int32_t queuedFrames;    /* 252: frames queued at the latest wake (the output latency) */
  int32_t minQueuedFrames; /* 256: the fewest seen at a wake: the margin left */
  int32_t playedFrames;    /* 260: since the start, modulo 2^32 */
  int32_t underruns;       /* 264: times the sound card overtook the written audio */
  int32_t threadCpuMs;     /* 268: the playback thread's user and kernel time */
  int32_t wakeups;         /* 272: times the playback thread woke to serve the output */
  int32_t lastResult;      /* 276: as getProcResult */
} OsmeMusicInfo;

#ifdef __cplusplus
static_assert(sizeof(OsmeMusicInfo) == 280, "OsmeMusicInfo is 280 bytes");
#else
typedef char OsmeMusicInfoIs280Bytes[sizeof(OsmeMusicInfo) == 280 ? 1 : -1];
#endif

/* Plays plain or ICE-packed SNDH data, copied first; subTune from 1, 0 (or one the tune lacks)
 * the default. Any thread; a tune already playing is stopped first. 0, kOsmeNotATune or
 * kOsmeNoSoundOutput, and then nothing plays. */
OSME_API int32_t OSME_CALL playOSMEMusicMem(const void* data, int32_t length, int32_t subTune);
/* As playOSMEMusicMem, for a file read whole (an ANSI path); a file that cannot be read is
 * kOsmeNotATune. Any thread; a tune already playing is stopped first. */
OSME_API int32_t OSME_CALL playOSMEMusicFile(const char* fileName, int32_t subTune);
/* Ends the tune playing: returns once its thread has stopped and the output is closed; the
 * emulation is gone. Any thread. 0, also when nothing plays. */
OSME_API int32_t OSME_CALL stopOSMEMusic(void);
/* Holds the tune playing where it is; the output goes silent. Any thread. 0, also when nothing
 * plays or the tune is held already. */
OSME_API int32_t OSME_CALL pauseOSMEMusic(void);
/* Lets a held tune go on from where it was held. Any thread. 0, also when nothing plays or the
 * tune is not held. */
OSME_API int32_t OSME_CALL resumeOSMEMusic(void);
/* YM voice 0..2 (clamped): the amplitude setting 0..15 of the sample heard now, 15 under
 * envelope control, 0 when nothing plays. Any thread; never waits: fit for every frame. */
OSME_API int32_t OSME_CALL getOSMEChannelVU(int32_t channel);
/* Volume in percent, clamped to 0..100 (100 is full): at once for the tune playing, ending its
 * fade, and for tunes started later. Any thread. 0. */
OSME_API int32_t OSME_CALL setOSMEVolume(int32_t percent);
/* Ramps the tune playing down to silence over the given milliseconds; it plays on, silent, and
 * the next tune starts at the set volume. Any thread. 0, also when nothing plays. */
OSME_API int32_t OSME_CALL fadeOutOSMEVolume(int32_t milliseconds);
/* Fills the record (zeroed first) for the tune playing: 0. With none, only volume,
 * qualityFilter and lastResult: kOsmeNothingLoaded, as for a null pointer. Any thread. */
OSME_API int32_t OSME_CALL getOSMEMusicInfo(OsmeMusicInfo* info);
/* Non-zero turns the ST's output low-pass on (the default), 0 off: at once for the tune
 * playing and for later ones. Any thread. 0. */
OSME_API int32_t OSME_CALL setQualityFilter(int32_t on);
/* Non-zero: play and stop calls from now on, and underruns of tunes started afterwards, are
 * reported with OutputDebugString; 0 ends that. Any thread. 0. */
OSME_API int32_t OSME_CALL setDebugInfo(int32_t on);
/* The result of the latest play, stop, pause or resume call, from whichever thread made it.
 * Any thread. */
OSME_API int32_t OSME_CALL getProcResult(void);

#ifdef __cplusplus
}
#endif

#endif /* OSME_H */
