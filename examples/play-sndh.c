/* play-sndh FILE [SUBTUNE]: plays an SNDH tune through osmeDLL.dll, linked the ordinary way
 * (osme.h and its import library), and shows the time played and the three voices' levels on
 * one console line until Escape or Ctrl+C. Exit code 0 then; 1 for a file or tune that cannot
 * be played, 2 for a wrong command line. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "osme.h"

static volatile LONG stopRequested = 0;

/* Ctrl+C, Ctrl+Break and the console closing: runs on a thread of its own. */
static BOOL WINAPI OnConsoleEvent(DWORD event) {
  (void)event;
  InterlockedExchange(&stopRequested, 1);
  return TRUE;
}

/* True once Escape went down in this program's console; never waits. Input that is not a
 * console (a pipe, a file) has no keys. */
static int EscapePressed(HANDLE input) {
  DWORD waiting = 0;
  while (GetNumberOfConsoleInputEvents(input, &waiting) && waiting > 0) {
    INPUT_RECORD record;
    DWORD read = 0;
    if (!ReadConsoleInputA(input, &record, 1, &read) || read == 0) return 0;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
        record.Event.KeyEvent.wVirtualKeyCode == VK_ESCAPE) {
      return 1;
    }
  }
  return 0;
}

/* One voice's level 0..15 as a bar of 15 characters. */
static void Meter(char* out, int32_t level) {
  int i;
  for (i = 0; i < 15; ++i) out[i] = i < level ? '#' : '.';
  out[15] = '\0';
}

static void ShowStatus(void) {
  OsmeMusicInfo info;
  char bars[3][16];
  uint32_t tenths = 0;
  int channel;
  if (getOSMEMusicInfo(&info) == kOsmeOk && info.sampleRate > 0) {
    tenths = (uint32_t)((uint64_t)(uint32_t)info.playedFrames * 10 / (uint32_t)info.sampleRate);
  }
  for (channel = 0; channel < 3; ++channel) Meter(bars[channel], getOSMEChannelVU(channel));
  printf("\r%3lu:%02lu.%lu  A %s  B %s  C %s", (unsigned long)(tenths / 600),
         (unsigned long)(tenths / 10 % 60), (unsigned long)(tenths % 10), bars[0], bars[1],
         bars[2]);
  fflush(stdout);
}

static int ReadableFile(const char* path) {
  FILE* file = fopen(path, "rb");
  if (file == NULL) return 0;
  fclose(file);
  return 1;
}

int main(int argc, char** argv) {
  long subTune = 0;
  char* end = NULL;
  int32_t result;
  OsmeMusicInfo info;
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);

  if (argc == 3) {
    errno = 0;
    subTune = strtol(argv[2], &end, 10);
  }
  if (argc < 2 || argc > 3 ||
      (argc == 3 && (*end != '\0' || errno != 0 || subTune < 0 || subTune > 999))) {
    fprintf(stderr, "usage: play-sndh FILE [SUBTUNE]\n");
    return 2;
  }
  if (!ReadableFile(argv[1])) {
    fprintf(stderr, "play-sndh: cannot read %s: %s\n", argv[1], strerror(errno));
    return 1;
  }
  result = playOSMEMusicFile(argv[1], (int32_t)subTune);
  if (result == kOsmeNotATune) {
    fprintf(stderr, "play-sndh: %s is not an SNDH tune the engine can play\n", argv[1]);
    return 1;
  }
  if (result != kOsmeOk) {
    fprintf(stderr, "play-sndh: no sound output (error %ld)\n", (long)result);
    return 1;
  }

  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  if (getOSMEMusicInfo(&info) == kOsmeOk) {
    printf("%s - %s, sub-tune %ld of %ld (Escape or Ctrl+C stops)\n", info.title, info.composer,
           (long)info.subTune, (long)info.subTuneCount);
  }
  while (!stopRequested && !EscapePressed(input)) {
    ShowStatus();
    Sleep(50);
  }
  stopOSMEMusic();
  printf("\n");
  return 0;
}
