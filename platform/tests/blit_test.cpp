#include "platform/core/blit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/core/pixel.h"
#include "platform/tests/picture.h"

namespace platform {
namespace {

using namespace test_support;

const Legend kLegend{{'.', Pixel(9, 9, 9)},   {'a', Pixel(200, 0, 0)},   {'b', Pixel(0, 200, 0)},
                     {'c', Pixel(0, 0, 200)}, {'d', Pixel(200, 200, 0)}, {'k', 0}};

const std::vector<std::string> kBackground{"....", "....", "...."};

struct Case {
  const char* what;
  int x, y, w, h;
  std::vector<std::string> expected;
};

void ExpectBlits(const std::vector<std::string>& sprite, const std::vector<Case>& cases,
                 const BlitStyle& style) {
  const Surface src = PictureFromText(sprite, kLegend);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface dst = PictureFromText(kBackground, kLegend);
    Blit(dst, src, c.w, c.h, c.x, c.y, style);
    EXPECT_TRUE(SamePicture(dst, c.expected, kLegend));
  }
}

TEST(Blit, OpaqueDrawIsClippedAtEveryEdge) {
  ExpectBlits({"ab", "cd"},
              {
                  {"inside", 1, 1, 2, 2, {"....", ".ab.", ".cd."}},
                  {"top-left corner", -1, -1, 2, 2, {"d...", "....", "...."}},
                  {"top edge", 1, -1, 2, 2, {".cd.", "....", "...."}},
                  {"top-right corner", 3, -1, 2, 2, {"...c", "....", "...."}},
                  {"right edge", 3, 0, 2, 2, {"...a", "...c", "...."}},
                  {"bottom-right corner", 3, 2, 2, 2, {"....", "....", "...a"}},
                  {"bottom edge", 0, 2, 2, 2, {"....", "....", "ab.."}},
                  {"bottom-left corner", -1, 2, 2, 2, {"....", "....", "b..."}},
                  {"left edge", -1, 0, 2, 2, {"b...", "d...", "...."}},
                  {"just off the right", 4, 0, 2, 2, kBackground},
                  {"just off the bottom", 0, 3, 2, 2, kBackground},
                  {"just off the left", -2, 0, 2, 2, kBackground},
                  {"just off the top", 0, -2, 2, 2, kBackground},
                  {"far past the end", INT_MAX, INT_MAX, 2, 2, kBackground},
                  {"far before the start", INT_MIN, INT_MIN, 2, 2, kBackground},
                  {"zero size", 0, 0, 0, 0, kBackground},
                  {"negative size", 2, 2, -5, -5, kBackground},
              },
              BlitStyle{});
}

TEST(Blit, ZoomScalesNearestNeighbourAndClips) {
  ExpectBlits(
      {"ab", "cd"},
      {
          {"doubled, clipped by the target", 0, 0, 4, 4, {"aabb", "aabb", "ccdd"}},
          {"doubled, shifted up-left", -1, -1, 4, 4, {"abb.", "cdd.", "cdd."}},
          {"three wide", 0, 0, 3, 2, {"abb.", "cdd.", "...."}},
          {"one pixel", 1, 1, 1, 1, {"....", ".d..", "...."}},
          {"huge width from far left", -1000, 0, INT_MAX, 2, {"aaaa", "cccc", "...."}},
          {"huge size ending before the target", INT_MIN, INT_MIN, INT_MAX, INT_MAX, kBackground},
      },
      BlitStyle{});
  ExpectBlits({"abcd"}, {{"halved", 0, 0, 2, 1, {"bd..", "....", "...."}}}, BlitStyle{});
}

TEST(Blit, KeyedDrawLeavesOutTheKeyColourOnly) {
  ExpectBlits({"ak", "kd"}, {{"black key", 0, 0, 2, 2, {"a...", ".d..", "...."}}},
              BlitStyle{true, 0, 255});
  ExpectBlits({"ak", "kd"}, {{"other key", 0, 0, 2, 2, {"ak..", "k...", "...."}}},
              BlitStyle{true, kLegend.at('d'), 255});
  ExpectBlits({"ak", "kd"}, {{"zoomed", 0, 0, 4, 2, {"aa..", "..dd", "...."}}},
              BlitStyle{true, 0, 255});
}

TEST(Blit, IntensityBlendsOverTheTargetRoundingToNearest) {
  struct Mix {
    uint32_t over, under;
    int intensity;
    uint32_t expected;
  };
  const std::vector<Mix> mixes{
      {Pixel(255, 0, 100), Pixel(0, 255, 100), 255, Pixel(255, 0, 100)},
      {Pixel(255, 0, 100), Pixel(0, 255, 100), 0, Pixel(0, 255, 100)},
      {Pixel(255, 0, 100), Pixel(0, 255, 100), -7, Pixel(0, 255, 100)},
      {Pixel(255, 0, 100), Pixel(0, 255, 100), 300, Pixel(255, 0, 100)},
      // 255 * 17 / 255 = 17 exactly; 255 * 128 / 255 = 128.
      {Pixel(255, 255, 255), 0, 17, Pixel(17, 17, 17)},
      {Pixel(255, 0, 0), Pixel(0, 0, 255), 128, Pixel(128, 0, 127)},
      // 200 * 100 / 255 = 78.43 rounds down; 1 * 128 / 255 = 0.502 rounds up.
      {Pixel(200, 1, 0), 0, 100, Pixel(78, 0, 0)},
      {Pixel(0, 1, 0), 0, 128, Pixel(0, 1, 0)},
  };
  for (const Mix& m : mixes) {
    SCOPED_TRACE(m.intensity);
    Surface dst(1, 1);
    dst.pixels[0] = m.under;
    Surface src(1, 1);
    src.pixels[0] = m.over;
    Blit(dst, src, 1, 1, 0, 0, BlitStyle{true, Pixel(1, 2, 3), m.intensity});
    EXPECT_EQ(dst.pixels[0], m.expected);
  }
}

TEST(Blit, BlendComponentIsTheNearestIntegerEverywhere) {
  for (uint32_t i = 0; i <= 255; ++i) {
    for (uint32_t over = 0; over <= 255; over += 5) {
      for (uint32_t under = 0; under <= 255; under += 3) {
        const double exact = (over * i + under * (255.0 - i)) / 255.0;
        ASSERT_LT(std::abs(BlendComponent(over, under, i) - exact), 0.5)
            << over << " " << under << " " << i;
      }
    }
  }
}

TEST(Blit, BlendedDrawStillLeavesOutTheKey) {
  ExpectBlits({"ak"}, {{"intensity 0", 0, 0, 2, 1, {"....", "....", "...."}}},
              BlitStyle{true, 0, 0});
  Surface dst(2, 1);
  Surface src(2, 1);
  src.pixels = {Pixel(255, 255, 255), 0};
  dst.pixels = {Pixel(0, 0, 0), Pixel(50, 50, 50)};
  Blit(dst, src, 2, 1, 0, 0, BlitStyle{true, 0, 51});
  EXPECT_EQ(dst.pixels[0], Pixel(51, 51, 51));
  EXPECT_EQ(dst.pixels[1], Pixel(50, 50, 50));
}

}  // namespace
}  // namespace platform
