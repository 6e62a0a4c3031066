// Cost of one menu frame as the program draws it (clear, nine message lines, the logo, six meters
// with their covers, the flip) on the headless display.
#include <benchmark/benchmark.h>

#include "app/displays.h"
#include "app/menu_screen.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/support/music_double.h"

namespace {

using namespace test_support;

void MenuFrame(benchmark::State& state) {
  platform::headless::HeadlessBackend display;
  platform::UseBackend(display);
  platform::StartUp();
  platform::InitSprites();
  platform::InitKeyboard();
  OpenWindowedDisplay(640, 480);
  SetUpMenuScreen();
  music_double::levels[0] = 15;
  music_double::levels[1] = 7;
  music_double::levels[2] = 3;
  for (auto _ : state) {
    DrawMenuFrame(Windowed);
    music_double::calls.clear();
  }
  platform::ShutDown();
}
BENCHMARK(MenuFrame);

}  // namespace

BENCHMARK_MAIN();
