// capture_player TUNE SUBTUNE SECONDS: plays a tune file through a copy of the embedded engine
// mapped from memory, then prints what the engine measured of its output, one key=value a line.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "assets/embedded.h"
#include "engine/dll/osme.h"
#include "music/loaded_module.h"

namespace {

std::vector<uint8_t> ReadTune(const char* path) {
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(path, "rb")) {
    uint8_t chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
    std::fclose(f);
  }
  return bytes;
}

template <typename F>
F Entry(const LoadedModule* m, const char* name) {
  return reinterpret_cast<F>(GetModuleExport(m, name));
}

void Report(const OsmeMusicInfo& info, DWORD stopMs) {
  std::printf("queued_frames=%d\nmin_queued_frames=%d\nlead_frames=%d\nunderruns=%d\n",
              info.queuedFrames, info.minQueuedFrames, info.leadFrames, info.underruns);
  std::printf("played_frames=%d\nthread_cpu_ms=%d\nwakeups=%d\nstop_ms=%lu\n", info.playedFrames,
              info.threadCpuMs, info.wakeups, stopMs);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: capture_player TUNE SUBTUNE SECONDS\n");
    return 2;
  }
  const std::vector<uint8_t> tune = ReadTune(argv[1]);
  LoadedModule* engine = LoadModuleFromMemory(blockEngineImage);
  auto play = Entry<int32_t(OSME_CALL*)(const void*, int32_t, int32_t)>(engine, "playOSMEMusicMem");
  auto info = Entry<int32_t(OSME_CALL*)(OsmeMusicInfo*)>(engine, "getOSMEMusicInfo");
  auto stop = Entry<int32_t(OSME_CALL*)()>(engine, "stopOSMEMusic");
  if (play == nullptr || info == nullptr || stop == nullptr) return 3;
  const int32_t result = play(tune.data(), static_cast<int32_t>(tune.size()), std::atoi(argv[2]));
  std::printf("result=%d\n", result);
  if (result != kOsmeOk) return 1;
  Sleep(static_cast<DWORD>(std::atoi(argv[3]) * 1000));
  OsmeMusicInfo record;
  info(&record);
  const DWORD before = GetTickCount();
  stop();
  Report(record, GetTickCount() - before);
  return 0;
}
