// What the pictures show, where the drawing code relies on it: the column mask's geometry, the
// glyph sheet's blank cells, the meter bar's bands and the strips' colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "asset_files.h"

namespace {

using namespace test_support;

// Dashes sit on rows 4k and 4k + 1; column c reaches from the dash at row 60 - 4(c - 1) down to
// the one at 60 + 4(c - 1), or one dash further from column 8 on.
bool MaskWhite(int x, int y) {
  const int c = x / 15;
  if (c < 1 || c > 16 || x % 15 == 14 || y % 4 > 1) return false;
  const int dash = y / 4 - 15;
  return dash >= -(c - 1) && dash <= (c <= 7 ? c - 1 : c);
}

TEST(ColumnMask, EveryPixelFollowsTheColumnRule) {
  const Bmp mask = ReadBmp("level-column-mask.bmp");
  ASSERT_EQ(mask.width, 256);
  ASSERT_EQ(mask.height, 126);
  for (int y = 0; y < 126; ++y) {
    for (int x = 0; x < 256; ++x) {
      ASSERT_EQ(mask.Index(x, y), MaskWhite(x, y) ? 1 : 0) << "x " << x << " y " << y;
    }
  }
}

TEST(ColumnMask, LandmarkColumns) {
  const Bmp mask = ReadBmp("level-column-mask.bmp");
  auto dashes = [&](int c) {
    int rows = 0;
    for (int y = 0; y < 126; ++y) rows += mask.Index(15 * c, y);
    return rows / 2;
  };
  EXPECT_EQ(dashes(0), 0);
  EXPECT_EQ(dashes(1), 1);
  EXPECT_EQ(mask.Index(15, 60), 1);
  EXPECT_EQ(mask.Index(15, 61), 1);
  EXPECT_EQ(dashes(7), 13);
  EXPECT_EQ(dashes(8), 16);
  EXPECT_EQ(dashes(16), 32);
  EXPECT_EQ(mask.Index(240, 0), 1);
  EXPECT_EQ(mask.Index(240, 125), 1);
  EXPECT_EQ(mask.Index(253, 124), 1);
  for (int y = 0; y < 126; ++y) EXPECT_EQ(mask.Index(255, y), 0) << y;
}

bool CellBlank(const Bmp& sheet, int code) {
  const int n = code - 32;
  for (int y = 16 * (n / 10); y < 16 * (n / 10) + 16; ++y) {
    for (int x = 16 * (n % 10); x < 16 * (n % 10) + 16; ++x) {
      if (!(sheet.At(x, y) == Colour{0, 0, 0})) return false;
    }
  }
  return true;
}

TEST(GlyphSheet, BlankAndDrawnCells) {
  const Bmp sheet = ReadBmp("glyph-sheet.bmp");
  ASSERT_EQ(sheet.width, 160);
  constexpr std::string_view kBlank = " #$&*+<>[@";
  for (int code = 32; code <= 91; ++code) {
    EXPECT_EQ(CellBlank(sheet, code), kBlank.find(static_cast<char>(code)) != kBlank.npos)
        << "code " << code << " '" << static_cast<char>(code) << "'";
  }
}

// Letters and digits carry both metals: a red and a blue-grey part.
TEST(GlyphSheet, LettersAreRedAndBlueGreyMetal) {
  const Bmp sheet = ReadBmp("glyph-sheet.bmp");
  for (int code : {'0', '5', 'A', 'M', 'T', 'Z'}) {
    const int n = code - 32;
    bool red = false, blueGrey = false;
    for (int y = 16 * (n / 10); y < 16 * (n / 10) + 16; ++y) {
      for (int x = 16 * (n % 10); x < 16 * (n % 10) + 16; ++x) {
        const Colour c = sheet.At(x, y);
        red = red || (c.r > 2 * c.g && c.r > 2 * c.b && c.r > 80);
        blueGrey = blueGrey || (c.b > c.r && c.b >= c.g && c.g > 40);
      }
    }
    EXPECT_TRUE(red && blueGrey) << static_cast<char>(code);
  }
}

// Each line's text runs from near its left edge to near its right edge.
TEST(MessageLines, TextFillsTheWidth) {
  for (int line = 1; line <= 9; ++line) {
    SCOPED_TRACE(line);
    const Bmp bmp = ReadBmp("message-line-" + std::to_string(line) + ".bmp");
    int first = bmp.width, last = -1;
    for (int y = 0; y < bmp.height; ++y) {
      for (int x = 0; x < bmp.width; ++x) {
        if (bmp.Index(x, y) != 0) first = std::min(first, x), last = std::max(last, x);
      }
    }
    EXPECT_LE(first, 4);
    EXPECT_GE(last, bmp.width - 5);
  }
}

TEST(MeterBar, ColumnsAlikeTwoRowBandsAndTwelveWhiteRows) {
  const Bmp bar = ReadBmp("meter-bar.bmp");
  ASSERT_EQ(bar.width, 3);
  ASSERT_EQ(bar.height, 62);
  int white = 0, firstWhite = -1;
  for (int y = 0; y < 62; ++y) {
    const Colour c = bar.At(0, y);
    EXPECT_EQ(bar.At(1, y), c);
    EXPECT_EQ(bar.At(2, y), c);
    if (y % 2 == 1) {
      EXPECT_EQ(bar.At(0, y - 1), c) << y;
    }
    if (c == Colour{255, 255, 255}) {
      if (firstWhite < 0) firstWhite = y;
      ++white;
    }
  }
  ASSERT_EQ(white, 12);
  for (int y = firstWhite; y < firstWhite + 12; ++y)
    EXPECT_EQ(bar.At(0, y), (Colour{255, 255, 255}));
  // Warm above the white, cool below it.
  for (int y = 0; y < firstWhite; ++y) EXPECT_GE(bar.At(0, y).r, bar.At(0, y).b) << y;
  for (int y = firstWhite + 12; y < 62; ++y) EXPECT_GT(bar.At(0, y).b, bar.At(0, y).r) << y;
  const Colour top = bar.At(0, 0), bottom = bar.At(0, 61);
  EXPECT_TRUE(top.r > 60 && top.r < 160 && top.g < 20 && top.b < 20);              // dark red
  EXPECT_TRUE(bottom.r < 30 && bottom.g > 40 && bottom.g < 128 && bottom.b > 40);  // dark teal
}

struct StripPoint {
  int x;
  Colour colour;
};

struct StripCase {
  const char* file;
  std::vector<StripPoint> points;
};

Colour Grey(int v) {
  return {v, v, v};
}

std::vector<StripCase> StripCases() {
  return {
      {"strip-colour-wheel.bmp",
       {{0, {126, 0, 128}},
        {32, {251, 0, 1}},
        {170, {253, 250, 0}},
        {288, {0, 189, 0}},
        {409, {0, 0, 252}},
        {505, {0, 0, 128}},
        {639, {128, 0, 128}}}},
      {"strip-blue.bmp",
       {{0, {0, 0, 102}},
        {148, {0, 0, 255}},
        {171, {0, 0, 255}},
        {194, {0, 0, 255}},
        {503, {0, 0, 64}},
        {506, {0, 0, 64}},
        {639, {0, 0, 102}}}},
      {"strip-grey.bmp",
       {{0, Grey(52)},
        {171, Grey(225)},
        {173, Grey(225)},
        {503, Grey(14)},
        {506, Grey(14)},
        {639, Grey(52)}}},
      {"strip-yellow.bmp",
       {{0, {102, 89, 0}},
        {164, {255, 255, 0}},
        {172, {255, 255, 0}},
        {180, {255, 255, 0}},
        {503, {64, 51, 0}},
        {506, {64, 51, 0}},
        {639, {102, 89, 0}}}},
      {"strip-pulses.bmp",
       {{62, {255, 0, 0}},
        {191, {0, 0, 255}},
        {319, {0, 255, 0}},
        {448, {255, 255, 0}},
        {577, {255, 255, 255}},
        {0, {0, 0, 0}},
        {128, {0, 0, 0}},
        {256, {0, 0, 0}},
        {384, {0, 0, 0}},
        {512, {0, 0, 0}}}},
  };
}

int Distance(Colour a, Colour b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST(StockStrips, ColoursAtTheirPointsSmoothAndSeamless) {
  for (const StripCase& strip : StripCases()) {
    SCOPED_TRACE(strip.file);
    const Bmp bmp = ReadBmp(strip.file);
    ASSERT_EQ(bmp.width, 640);
    for (const StripPoint& p : strip.points) {
      EXPECT_LE(Distance(bmp.At(p.x, 0), p.colour), 3) << "x " << p.x;
    }
    for (int x = 1; x < 640; ++x) EXPECT_LE(Distance(bmp.At(x - 1, 0), bmp.At(x, 0)), 8) << x;
    EXPECT_LE(Distance(bmp.At(0, 0), bmp.At(639, 0)), 4);
  }
}

// The yellow strip's red follows the blue strip's blue, with green 13 below it outside the
// bright part.
TEST(StockStrips, YellowFollowsBlue) {
  const Bmp yellow = ReadBmp("strip-yellow.bmp");
  const Bmp blue = ReadBmp("strip-blue.bmp");
  for (int x = 0; x < 640; ++x) {
    const Colour y = yellow.At(x, 0);
    EXPECT_LE(std::abs(y.r - blue.At(x, 0).b), 3) << x;
    EXPECT_EQ(y.b, 0) << x;
    if (x < 148 || x > 194) {
      EXPECT_LE(std::abs(y.g - (y.r - 13)), 3) << x;
    }
  }
}

TEST(EngineNames, EightZeroTerminatedNamesIn128Bytes) {
  const std::vector<uint8_t> block = ReadBytes(AssetPath("engine-names.bin"));
  ASSERT_EQ(block.size(), 128u);
  const char* names[] = {"setOSMEVolume",    "getOSMEChannelVU",  "playOSMEMusicMem",
                         "stopOSMEMusic",    "playOSMEMusicFile", "resumeOSMEMusic",
                         "getOSMEMusicInfo", "pauseOSMEMusic"};
  size_t at = 0;
  for (const char* name : names) {
    const std::string_view expected(name);
    ASSERT_LE(at + expected.size() + 1, block.size());
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(&block[at]), expected.size()),
              expected);
    EXPECT_EQ(block[at + expected.size()], 0);
    at += expected.size() + 1;
  }
  for (; at < block.size(); ++at) EXPECT_EQ(block[at], 0);
}

}  // namespace
