#include "menu_mockup.h"

#include <cmath>

#include "logo.h"
#include "message_lines.h"
#include "meter_bar.h"

namespace artwork {
namespace {

constexpr Rgb kBlack{0, 0, 0};

// Black pixels are left out, as the menu's keyed draws do.
void DrawKeyed(RgbPicture& screen, const RgbPicture& sprite, int left, int top, int drawnWidth) {
  for (int y = 0; y < sprite.height; ++y) {
    for (int x = 0; x < drawnWidth; ++x) {
      const Rgb c = sprite.at(x * sprite.width / drawnWidth, y);
      const int sx = left + x, sy = top + y;
      if (c == kBlack || sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height) continue;
      screen.at(sx, sy) = c;
    }
  }
}

void DrawMessageLine(RgbPicture& screen, int line) {
  const int speeds[] = {8, 6, 4, 2, 8, 6, 4, 2, 1};
  const RgbPicture sprite = ToRgb(MessageLine(line));
  // Centred, then one frame's step to the left; halves round to even like the menu does.
  const double x = 320.0 - sprite.width / 2.0 - speeds[line - 1];
  const int left = static_cast<int>(std::nearbyint(x));
  const int top = (line <= 4 ? 23 : 267) + 17 * line;
  DrawKeyed(screen, sprite, left, top, sprite.width);
}

void DrawMeters(RgbPicture& screen) {
  const RgbPicture bar = ToRgb(MeterBar());
  struct Meter {
    int x, width, shown;
  };
  const Meter meters[] = {{64, 16, 48},  {160, 10, 37}, {256, 10, 58},
                          {352, 10, 58}, {448, 10, 37}, {544, 16, 48}};
  for (const Meter& m : meters) {
    DrawKeyed(screen, bar, m.x, 286, m.width);
    for (int y = 286; y < 286 + 62 - m.shown; ++y) {
      for (int x = m.x; x < m.x + 16; ++x) screen.at(x, y) = kBlack;
    }
  }
}

}  // namespace

RgbPicture MenuMockup() {
  RgbPicture screen(640, 480);
  for (int line = 1; line <= 4; ++line) DrawMessageLine(screen, line);
  DrawKeyed(screen, ToRgb(Logo()), 0, 136, 641);
  for (int line = 5; line <= 9; ++line) DrawMessageLine(screen, line);
  DrawMeters(screen);
  return screen;
}

}  // namespace artwork
