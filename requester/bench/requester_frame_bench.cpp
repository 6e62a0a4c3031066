// Cost of one requester frame on the headless display: band, raster lines, six wave lines, flip.
#include <benchmark/benchmark.h>

#include "assets/embedded.h"
#include "common/program_wide.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "requester/requester_frame.h"
#include "tests/support/music_double.h"

namespace {

using namespace test_support;

// The requester as RunRequester sets it up, once for the whole process.
void SetUpOnce() {
  static platform::headless::HeadlessBackend display;
  platform::UseBackend(display);
  platform::StartUp();
  platform::InitSprites();
  platform::InitKeyboard();
  launchWidth = 544;
  platform::OpenWindow(1, 0, 0, launchWidth, 320, u"",
                       platform::kWindowBorderless | platform::kWindowCentred);
  platform::OpenWindowedScreen(1, 0, 0, launchWidth, 320);
  music_double::levels[0] = 9;
  music_double::levels[1] = 15;
  music_double::levels[2] = 4;
  SetUpRequester(blockRequesterTune, 20728, 1, blockGlyphSheet);
}

void RequesterFrame(benchmark::State& state) {
  static const bool ready = (SetUpOnce(), true);
  benchmark::DoNotOptimize(ready);
  const std::u16string lines[6] = {u"TORVEX CD 153", u"REMAKE BY BELMOT", std::u16string(15, u' '),
                                   u"F1 WINDOWED",   u"F2 FULLSCREEN",    u""};
  for (auto _ : state) {
    DrawRequesterFrame(lines);
    music_double::calls.clear();
  }
}
BENCHMARK(RequesterFrame);

}  // namespace

BENCHMARK_MAIN();
