#include <gtest/gtest.h>

#include "app/tests/program_run.h"
#include "assets/embedded.h"
#include "platform/platform.h"

namespace {

using namespace test_support;

uint32_t Le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// A pixel of the embedded 8-bit logo picture as a frame stores it (0x00RRGGBB).
uint32_t LogoPixel(int x, int y) {
  const uint8_t* bmp = blockLogoImage;
  const int width = static_cast<int>(Le32(bmp + 18));
  const int height = static_cast<int>(Le32(bmp + 22));
  const int stride = (width + 3) & ~3;
  const uint8_t index = bmp[Le32(bmp + 10) + static_cast<size_t>(height - 1 - y) * stride + x];
  const uint8_t* entry = bmp + 54 + 4 * index;
  return uint32_t(entry[2]) << 16 | uint32_t(entry[1]) << 8 | entry[0];
}

using MenuFrame = ProgramRun;

TEST_F(MenuFrame, MeterBarsAreDrawnWideAndNarrowFromOnePicture) {
  display.PressKey(platform::kKeyF1, 2);
  display.HoldKey(platform::kKeyEscape, 3);
  int sizes[4] = {};
  onFlip = [&](int, const platform::Surface& frame) {
    if (frame.width != 640) return;
    sizes[0] = platform::SpriteWidth(10);
    sizes[1] = platform::SpriteHeight(10);
    sizes[2] = platform::SpriteWidth(11);
    sizes[3] = platform::SpriteHeight(11);
  };
  Run();
  EXPECT_EQ(sizes[0], 16);
  EXPECT_EQ(sizes[1], 62);
  EXPECT_EQ(sizes[2], 10);
  EXPECT_EQ(sizes[3], 62);
}

TEST_F(MenuFrame, LogoSitsAtLeftEdgeRow136AndItsLastColumnNeverShows) {
  display.PressKey(platform::kKeyF1, 2);
  display.HoldKey(platform::kKeyEscape, 4);
  display.RecordFrames(true);
  Run();
  ASSERT_FALSE(display.Frames().empty());
  const platform::Surface& frame = display.Frames().back();
  ASSERT_EQ(frame.width, 640);
  int mismatches = 0;
  int logoPixels = 0;
  for (int y = 0; y < 135; ++y) {
    for (int x = 0; x < 640; ++x) {
      const uint32_t logo = LogoPixel(x, y);
      if (logo == 0) continue;  // keyed out: whatever lies below shows
      ++logoPixels;
      if (frame.Row(136 + y)[x] != logo) ++mismatches;
    }
  }
  EXPECT_GT(logoPixels, 10000);
  EXPECT_EQ(mismatches, 0);
  // Nothing of the logo lands outside its rows.
  for (int x = 0; x < 640; ++x) {
    EXPECT_EQ(frame.Row(135)[x], 0u);
    EXPECT_EQ(frame.Row(271)[x], 0u);
  }
}

}  // namespace
