#include "requester/tests/glyph_sheet_fixture.h"

#include <algorithm>
#include <climits>

#include "platform/tests/bmp_builder.h"
#include "tests/support/headless_screen.h"

namespace test_support {

std::vector<uint8_t> Sheet() {
  std::vector<uint32_t> pixels(160 * 96, 0);
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 160; ++x) {
      const bool corner = x % 16 == 15 && y % 16 == 15;
      const int glyph = y / 16 * 10 + x / 16;
      pixels[static_cast<size_t>(y) * 160 + x] =
          corner ? 0 : test_support::FrameColour(GlyphColour(glyph));
    }
  }
  return BuildBmp({160, 96, 24, {}, pixels});
}

Where Find(const platform::Surface& frame, int glyph) {
  const uint32_t want = test_support::FrameColour(GlyphColour(glyph));
  Where where{INT_MAX, INT_MAX};
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (frame.Row(y)[x] != want) continue;
      where.x = std::min(where.x, x);
      where.y = std::min(where.y, y);
    }
  }
  return where.x == INT_MAX ? Where{-1, -1} : where;
}

}  // namespace test_support
