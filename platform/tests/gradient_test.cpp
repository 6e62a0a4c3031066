#include "platform/core/gradient.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/core/pixel.h"

namespace platform {
namespace {

// The band's vertical profile: rows 0 to 63, the rest mirrored.
const int kProfile[64] = {0,   19,  23,  27,  31,  35,  38,  42,  46,  50,  54,  58,  61,
                          65,  69,  73,  77,  80,  84,  88,  92,  96,  100, 103, 107, 111,
                          115, 119, 123, 126, 130, 134, 138, 142, 145, 149, 153, 157, 161,
                          165, 168, 172, 176, 180, 184, 188, 191, 195, 199, 203, 207, 211,
                          214, 218, 222, 226, 230, 233, 237, 241, 245, 249, 253, 253};

TEST(Gradient, BandProfileComesOutExactlyForEveryRow) {
  Gradient g;
  g.SetEnds(0, 0);
  g.AddStop(0.0001f, Pixel(16, 0, 0));
  g.AddStop(0.5f, Pixel(255, 0, 0));
  g.AddStop(0.9999f, Pixel(16, 0, 0));
  g.SetLine(128, 0, 128, 125);
  Surface image(256, 126);
  FillBoxWithGradient(image, 0, 0, 256, 126, g);
  for (int y = 0; y < 126; ++y) {
    const int v = kProfile[y < 64 ? y : 125 - y];
    for (int x : {0, 128, 255}) EXPECT_EQ(image.Row(y)[x], Pixel(v, 0, 0)) << "row " << y;
  }
}

TEST(Gradient, EndsAreTheBackAndFrontColours) {
  Gradient g;
  g.SetEnds(Pixel(10, 20, 30), Pixel(250, 120, 0));
  g.SetLine(0, 0, 4, 0);
  EXPECT_EQ(g.At(0, 0), Pixel(10, 20, 30));
  EXPECT_EQ(g.At(4, 0), Pixel(250, 120, 0));
  // Halfway: 130, 70, 15; beyond the line's ends the colour holds.
  EXPECT_EQ(g.At(2, 7), Pixel(130, 70, 15));
  EXPECT_EQ(g.At(-3, 0), Pixel(10, 20, 30));
  EXPECT_EQ(g.At(9, 0), Pixel(250, 120, 0));
}

TEST(Gradient, StopsBlendLinearlyAndTruncate) {
  Gradient g;
  g.SetEnds(0, 0);
  // Added out of order: the gradient sorts them by position.
  g.AddStop(0.75f, Pixel(0, 0, 200));
  g.AddStop(0.25f, Pixel(100, 0, 0));
  EXPECT_EQ(g.ColourAt(0.125f), Pixel(50, 0, 0));
  EXPECT_EQ(g.ColourAt(0.25f), Pixel(100, 0, 0));
  // Between the stops, a third of the way: 66.67 red and 66.67 blue both truncate to 66.
  EXPECT_EQ(g.ColourAt(0.25f + 0.5f / 3), Pixel(66, 0, 66));
  EXPECT_EQ(g.ColourAt(1.0f), 0u);
}

TEST(Gradient, DiagonalLineProjectsOntoItsDirection) {
  Gradient g;
  g.SetEnds(0, Pixel(200, 200, 200));
  g.SetLine(0, 0, 10, 10);
  // (10, 0) and (0, 10) both lie halfway along the diagonal.
  EXPECT_EQ(g.At(10, 0), Pixel(100, 100, 100));
  EXPECT_EQ(g.At(0, 10), Pixel(100, 100, 100));
  // Coordinates at the ends of the int range do not overflow.
  g.SetLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(g.At(0, 0), Pixel(100, 100, 100));
}

TEST(Gradient, BoxWithNoAreaDrawsNothing) {
  Gradient g;
  g.SetEnds(Pixel(1, 1, 1), Pixel(1, 1, 1));
  Surface s(3, 3);
  for (auto [w, h] : {std::pair{0, 3}, {3, 0}, {-2, 3}, {3, -2}}) {
    FillBoxWithGradient(s, 0, 0, w, h, g);
  }
  FillBoxWithGradient(s, 3, 3, 5, 5, g);
  EXPECT_EQ(s.pixels, std::vector<uint32_t>(9, 0));
}

}  // namespace
}  // namespace platform
