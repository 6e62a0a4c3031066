// Where windows and scaled images go on a display. Pure arithmetic, shared by both back ends and
// the full-screen fallback.
#pragma once

#include <algorithm>

namespace platform {

struct Placement {
  int x = 0;
  int y = 0;
};

// Centred on the display; on an axis where the display is smaller, the edge sits at 0.
constexpr int CentredOffset(int display, int size) {
  return std::max(0, (display - size) / 2);
}

constexpr Placement Centred(int displayW, int displayH, int w, int h) {
  return {CentredOffset(displayW, w), CentredOffset(displayH, h)};
}

// The largest whole factor at which w x h still fits the display; never below 1.
constexpr int WholeScale(int displayW, int displayH, int w, int h) {
  if (w <= 0 || h <= 0) return 1;
  return std::max(1, std::min(displayW / w, displayH / h));
}

// Windowed screens at a monitor's DPI: the largest whole factor of 96 DPI it reaches, at least 1.
constexpr int DpiScale(int dpi) {
  return std::max(1, dpi / 96);
}

}  // namespace platform
