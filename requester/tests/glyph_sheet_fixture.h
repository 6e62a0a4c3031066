// A 160 x 96 glyph sheet whose every cell, the space too, is filled with a colour of its own,
// with one black pixel in its bottom-right corner: a frame then tells which glyph lies where.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/surface.h"
#include "platform/platform.h"

namespace test_support {

inline platform::Colour GlyphColour(int glyph) {
  return platform::Rgb(40 + 3 * glyph, 90, 200);
}

std::vector<uint8_t> Sheet();

// Top-left corner of the pixels in the frame's colour of `glyph`; (-1, -1) when none.
struct Where {
  int x;
  int y;
  bool operator==(const Where&) const = default;
};
Where Find(const platform::Surface& frame, int glyph);

}  // namespace test_support
