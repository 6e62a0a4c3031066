// torvex-record: runs the program's real start-up and loops on the headless display with scripted
// keys, and writes what every flip showed.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/program.h"
#include "music/host_music.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tools/torvex-record/flip_recorder.h"
#include "tools/torvex-record/level_watch.h"
#include "tools/torvex-record/music_clock.h"
#include "tools/torvex-record/options.h"

namespace {

platform::headless::HeadlessBackend display;
FlipRecorder recorder;

[[noreturn]] void Fail(int code, const std::string& message) {
  std::fprintf(stderr, "torvex-record: %s\n", message.c_str());
  std::exit(code);
}

void Finish() {
  std::string error;
  if (!recorder.Finish(display.FlipCount(), display.LastFrame(), error)) Fail(1, error);
}

void OnFlip(const RecordOptions& options, MusicClock& clock, int flip,
            const platform::Surface& frame) {
  std::string error;
  if (!recorder.Record(flip, frame, TakeReadLevels(), error)) Fail(1, error);
  // The run ends here rather than at the program's next flip.
  if (flip >= options.frames) {
    Finish();
    std::exit(0);
  }
  AdvanceHostMusic(clock.NextRefresh());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::puts(kUsage);
    return 0;
  }
  std::string error;
  const std::optional<RecordOptions> options = ParseRecordOptions(args, error);
  if (!options) Fail(2, error + " (see --help)");
  if (!recorder.Open(options->outDir, options->pngEvery, error)) Fail(1, error);

  for (const KeyPress& press : options->presses) display.PressKey(press.scanCode, press.flip);
  MusicClock clock(options->refreshHz);
  display.SetFlipHook(
      [&](int flip, const platform::Surface& frame) { OnFlip(*options, clock, flip, frame); });
  platform::UseBackend(display);
  RunProgram();
  Finish();
  return 0;
}
