#include "platform/core/placement.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Placement, CentresAndClampsEachAxisAtZero) {
  struct Case {
    int displayW, displayH, w, h, x, y;
  };
  const Case cases[] = {
      {1024, 768, 544, 320, 240, 224},  // launch window
      {1024, 768, 640, 480, 192, 144},  // menu window
      {641, 481, 640, 480, 0, 0},       // halving truncates
      {600, 768, 640, 480, 0, 144},     // display narrower than the window
      {1024, 400, 640, 480, 192, 0},    // display lower than the window
      {320, 200, 640, 480, 0, 0},
  };
  for (const Case& c : cases) {
    Placement p = Centred(c.displayW, c.displayH, c.w, c.h);
    EXPECT_EQ(p.x, c.x) << c.displayW << "x" << c.displayH;
    EXPECT_EQ(p.y, c.y) << c.displayW << "x" << c.displayH;
  }
}

TEST(Placement, LargestWholeScaleThatFits) {
  struct Case {
    int displayW, displayH, scale;
  };
  const Case cases[] = {{640, 480, 1},   {1024, 768, 1},  {1280, 960, 2}, {1920, 1080, 2},
                        {2560, 1440, 3}, {3840, 2160, 4}, {600, 400, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(WholeScale(c.displayW, c.displayH, 640, 480), c.scale)
        << c.displayW << "x" << c.displayH;
  }
}

TEST(Placement, DpiScaleIsTheWholeFactorOf96RoundedDownAndAtLeast1) {
  const int cases[][2] = {{96, 1},  {120, 1}, {144, 1}, {191, 1}, {192, 2},
                          {240, 2}, {288, 3}, {384, 4}, {72, 1},  {0, 1}};
  for (const auto& [dpi, scale] : cases) EXPECT_EQ(DpiScale(dpi), scale) << dpi;
}

}  // namespace
}  // namespace platform
