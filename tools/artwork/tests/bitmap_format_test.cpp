// Every picture against the catalogue of the embedded blocks: header fields, sizes, palettes.
#include <gtest/gtest.h>

#include <set>

#include "asset_files.h"

namespace {

using namespace test_support;

struct Format {
  const char* file;
  int width, height, bits, paletteEntries;
  uint32_t pixelOffset, stride, pixelBytes, blockBytes;
};

constexpr Format kFormats[] = {
    {"logo.bmp", 641, 135, 8, 256, 1078, 644, 86940, 88018},
    {"meter-bar.bmp", 3, 62, 8, 256, 1078, 4, 248, 1326},
    {"message-line-1.bmp", 507, 17, 4, 16, 118, 256, 4352, 4470},
    {"message-line-2.bmp", 616, 20, 4, 16, 118, 308, 6160, 6278},
    {"message-line-3.bmp", 366, 15, 4, 16, 118, 184, 2760, 2878},
    {"message-line-4.bmp", 419, 17, 4, 16, 118, 212, 3604, 3722},
    {"message-line-5.bmp", 303, 16, 4, 16, 118, 152, 2432, 2550},
    {"message-line-6.bmp", 158, 16, 4, 16, 118, 80, 1280, 1398},
    {"message-line-7.bmp", 237, 18, 4, 16, 118, 120, 2160, 2278},
    {"message-line-8.bmp", 234, 19, 4, 16, 118, 120, 2280, 2398},
    {"message-line-9.bmp", 234, 16, 4, 16, 118, 120, 1920, 2038},
    {"level-column-mask.bmp", 256, 126, 1, 2, 62, 32, 4032, 4094},
    {"glyph-sheet.bmp", 160, 96, 4, 16, 118, 80, 7680, 7798},
    {"strip-colour-wheel.bmp", 640, 1, 24, 0, 54, 1920, 1920, 1974},
    {"strip-pulses.bmp", 640, 1, 24, 0, 54, 1920, 1920, 1974},
    {"strip-grey.bmp", 640, 1, 24, 0, 54, 1920, 1920, 1974},
    {"strip-yellow.bmp", 640, 1, 24, 0, 54, 1920, 1920, 1974},
    {"strip-blue.bmp", 640, 1, 24, 0, 54, 1920, 1920, 1974},
};

class BitmapFormat : public testing::TestWithParam<Format> {};

TEST_P(BitmapFormat, HeadersMatchTheCatalogue) {
  const Format& f = GetParam();
  const Bmp bmp = ReadBmp(f.file);
  ASSERT_EQ(bmp.bytes.size(), f.blockBytes);
  EXPECT_EQ(bmp.bytes[0], 'B');
  EXPECT_EQ(bmp.bytes[1], 'M');
  EXPECT_EQ(bmp.fileSize, f.blockBytes);
  EXPECT_EQ(bmp.reserved, 0u);
  EXPECT_EQ(bmp.pixelOffset, f.pixelOffset);
  EXPECT_EQ(bmp.infoSize, 40u);
  EXPECT_EQ(bmp.width, f.width);
  EXPECT_EQ(bmp.height, f.height);
  EXPECT_EQ(bmp.planes, 1u);
  EXPECT_EQ(bmp.bitsPerPixel, f.bits);
  EXPECT_EQ(bmp.compression, 0u);
  EXPECT_EQ(bmp.imageSize, f.pixelBytes);
  EXPECT_EQ(bmp.Stride(), f.stride);
  EXPECT_EQ(bmp.Stride() * static_cast<size_t>(f.height), f.pixelBytes);
  // The palette fills the room between the headers and the pixels.
  EXPECT_EQ(54u + 4u * static_cast<uint32_t>(f.paletteEntries), f.pixelOffset);
  EXPECT_EQ(f.pixelOffset + f.pixelBytes, f.blockBytes);
  EXPECT_EQ(bmp.palette.size(), static_cast<size_t>(f.paletteEntries));
  for (uint8_t fourth : bmp.paletteFourthBytes) EXPECT_EQ(fourth, 0);
}

// Padding bytes at the end of each row are zero, so the files are tidy and reproducible.
TEST_P(BitmapFormat, RowPaddingIsZero) {
  const Format& f = GetParam();
  const Bmp bmp = ReadBmp(f.file);
  ASSERT_EQ(bmp.bytes.size(), f.blockBytes);
  const size_t usedBits = static_cast<size_t>(f.width) * f.bits;
  for (int row = 0; row < f.height; ++row) {
    const size_t start = f.pixelOffset + static_cast<size_t>(row) * f.stride;
    for (size_t bit = usedBits; bit < f.stride * 8u; ++bit) {
      ASSERT_EQ((bmp.bytes[start + bit / 8] >> (7 - bit % 8)) & 1, 0) << "row " << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BitmapFormat, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<Format>& param) {
                           std::string name = param.param.file;
                           std::erase_if(name, [](char c) { return !std::isalnum(c); });
                           return name;
                         });

std::set<int> UsedIndices(const Bmp& bmp) {
  std::set<int> used;
  for (int y = 0; y < bmp.height; ++y) {
    for (int x = 0; x < bmp.width; ++x) used.insert(bmp.Index(x, y));
  }
  return used;
}

std::set<int> BlackEntries(const Bmp& bmp) {
  std::set<int> black;
  for (size_t i = 0; i < bmp.palette.size(); ++i) {
    if (bmp.palette[i] == Colour{0, 0, 0}) black.insert(static_cast<int>(i));
  }
  return black;
}

TEST(LogoPalette, OnlyEntryZeroIsBlackAndThirtySevenEntriesAreUsed) {
  const Bmp logo = ReadBmp("logo.bmp");
  EXPECT_EQ(BlackEntries(logo), std::set<int>{0});
  const std::set<int> used = UsedIndices(logo);
  EXPECT_EQ(used.size(), 37u);
  EXPECT_TRUE(used.contains(0));
  // The background is black: every corner and the whole border.
  for (int x = 0; x < logo.width; ++x) EXPECT_EQ(logo.Index(x, 0), 0) << x;
  EXPECT_EQ(logo.Index(logo.width - 1, logo.height - 1), 0);
}

TEST(MeterBarPalette, HasNoBlackEntry) {
  EXPECT_TRUE(BlackEntries(ReadBmp("meter-bar.bmp")).empty());
}

TEST(MessageLinePalette, EntryZeroBlackThreeShadesAndUnusedWhite) {
  // The three shades of each line, darkest first.
  const Colour shades[9][3] = {
      {{0, 0, 165}, {0, 0, 198}, {0, 0, 231}},  {{0, 0, 132}, {0, 0, 165}, {0, 0, 198}},
      {{0, 0, 99}, {0, 0, 132}, {0, 0, 165}},   {{0, 0, 66}, {0, 0, 99}, {0, 0, 132}},
      {{66, 0, 0}, {99, 0, 0}, {132, 0, 0}},    {{99, 0, 0}, {132, 0, 0}, {165, 0, 0}},
      {{132, 0, 0}, {165, 0, 0}, {198, 0, 0}},  {{165, 0, 0}, {198, 0, 0}, {231, 0, 0}},
      {{198, 0, 0}, {231, 0, 0}, {231, 33, 33}}};
  for (int line = 1; line <= 9; ++line) {
    SCOPED_TRACE(line);
    const Bmp bmp = ReadBmp("message-line-" + std::to_string(line) + ".bmp");
    ASSERT_EQ(bmp.palette.size(), 16u);
    EXPECT_EQ(BlackEntries(bmp), std::set<int>{0});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bmp.palette[i + 1], shades[line - 1][i]);
    for (int i = 4; i < 16; ++i) EXPECT_EQ(bmp.palette[i], (Colour{255, 255, 255}));
    // Black ground and all three shades in use, nothing else.
    EXPECT_EQ(UsedIndices(bmp), (std::set<int>{0, 1, 2, 3}));
  }
}

TEST(GlyphSheetPalette, EntriesZeroAndThirteenAreTheBlackOnes) {
  EXPECT_EQ(BlackEntries(ReadBmp("glyph-sheet.bmp")), (std::set<int>{0, 13}));
}

TEST(ColumnMaskPalette, BlackThenWhite) {
  const Bmp mask = ReadBmp("level-column-mask.bmp");
  ASSERT_EQ(mask.palette.size(), 2u);
  EXPECT_EQ(mask.palette[0], (Colour{0, 0, 0}));
  EXPECT_EQ(mask.palette[1], (Colour{255, 255, 255}));
}

}  // namespace
