// Cost of the layer's per-frame work at 640 x 480: a clear and the copy a flip makes, one keyed
// sprite draw, and a frame shaped like the menu's (a clear, twenty keyed draws, a flip).
#include <benchmark/benchmark.h>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace platform {
namespace {

class Screen {
 public:
  Screen() {
    UseBackend(display_);
    StartUp();
    InitSprites();
    OpenWindow(1, 0, 0, 640, 480, u"", kWindowBorderless | kWindowCentred);
    OpenWindowedScreen(1, 0, 0, 640, 480);
  }
  ~Screen() { ShutDown(); }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

 private:
  headless::HeadlessBackend display_;
};

// A sprite of the given size, half of its pixels black so that keying has work to do.
SpriteId StripedSprite(SpriteId id, int w, int h) {
  CreateSprite(id, w, h);
  BeginDrawingSprite(id);
  for (int x = 0; x < w; x += 2) Box(x, 0, 1, h, Rgb(200, 100, 50));
  EndDrawing();
  return id;
}

void ClearAndFlip(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    ClearScreen(kBlack);
    FlipBuffers();
  }
}
BENCHMARK(ClearAndFlip);

void KeyedLogoDraw(benchmark::State& state) {
  Screen screen;
  StripedSprite(0, 641, 135);
  for (auto _ : state) DrawKeyedSprite(0, 0, 136);
  state.SetItemsProcessed(state.iterations() * 641 * 135);
}
BENCHMARK(KeyedLogoDraw);

void BlendedColumnDraw(benchmark::State& state) {
  Screen screen;
  StripedSprite(500, 15, 126);
  for (auto _ : state) DrawKeyedSprite(500, 514, 97, 136);
}
BENCHMARK(BlendedColumnDraw);

void MenuShapedFrame(benchmark::State& state) {
  Screen screen;
  StripedSprite(0, 641, 135);
  const int widths[] = {507, 616, 366, 419, 303, 158, 237, 234, 234};
  for (int line = 1; line <= 9; ++line) StripedSprite(line, widths[line - 1], 18);
  StripedSprite(10, 3, 62);
  ZoomSprite(10, 16, 62);
  int x = 0;
  for (auto _ : state) {
    ClearScreen(kBlack);
    for (int line = 1; line <= 9; ++line) {
      const int y = line <= 4 ? 24 + line : 268 + line;
      DrawKeyedSprite(line, x - line * 37, y);
      DrawKeyedSprite(line, x - line * 37 + 640, y);
      if (line == 4) DrawKeyedSprite(0, 0, 136);
    }
    for (int m = 0; m < 6; ++m) DrawKeyedSprite(10, 64 + 96 * m, 286);
    FlipBuffers();
    x = (x + 3) % 640;
  }
}
BENCHMARK(MenuShapedFrame);

}  // namespace
}  // namespace platform

BENCHMARK_MAIN();
