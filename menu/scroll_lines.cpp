#include "menu/scroll_lines.h"

#include "common/rounding.h"
#include "platform/platform.h"

ScrollLine scrollLines[10];

namespace {

constexpr float kLineSpeeds[10] = {0, 8, 6, 4, 2, 8, 6, 4, 2, 1};
constexpr float kWrapAt = -640.0f;
constexpr float kCopyDistance = 640.0f;

}  // namespace

int32_t SetUpScrollLines() {
  for (int32_t line = 1; line <= 9; ++line) {
    scrollLines[line].speed = kLineSpeeds[line];
    scrollLines[line].x = static_cast<float>(320.0 - platform::SpriteWidth(line) / 2.0);
  }
  return 0;
}

int32_t DrawScrollLine(int32_t line, int32_t yBase) {
  if (line < 1 || line > 9) return -1;
  ScrollLine& scroll = scrollLines[line];
  scroll.x = scroll.x - scroll.speed;
  // The overshoot past the wrap point is dropped on purpose: the line restarts at exactly 0.
  if (!(scroll.x > kWrapAt)) scroll.x = 0.0f;
  const int32_t y = yBase + 16 * line;
  platform::DrawKeyedSprite(line, RoundHalfEven(scroll.x), y);
  platform::DrawKeyedSprite(line, RoundHalfEven(static_cast<double>(scroll.x) + kCopyDistance), y);
  return 0;
}
