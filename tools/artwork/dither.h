// Ordered dithering: spreads a fractional shade over whole palette steps in a fixed 4 x 4 pattern,
// the way pictures were shaded on 16-colour screens.
#pragma once

#include <cmath>

namespace artwork {

// The whole step to paint at (x, y) for the fractional step `level`.
inline int DitherStep(double level, int x, int y) {
  static constexpr int kBayer[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const double threshold = (kBayer[y & 3][x & 3] + 0.5) / 16.0;
  const double whole = std::floor(level);
  return static_cast<int>(whole) + (level - whole >= threshold ? 1 : 0);
}

}  // namespace artwork
