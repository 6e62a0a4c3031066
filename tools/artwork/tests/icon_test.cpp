// The icon file: four palette images in the order and sizes the executable's icon group holds.
#include <gtest/gtest.h>

#include <set>

#include "asset_files.h"

namespace {

using namespace test_support;

struct IconImage {
  int size, colours, bits;
  uint32_t bytes;
};

constexpr IconImage kImages[] = {
    {16, 16, 4, 296}, {16, 0, 8, 1384}, {32, 16, 4, 744}, {32, 0, 8, 2216}};

TEST(Icon, DirectoryAndImagesHaveTheFourSizes) {
  const std::vector<uint8_t> ico = ReadBytes(AssetPath("torvex.ico"));
  ASSERT_GE(ico.size(), 70u);
  EXPECT_EQ(Le16(ico, 0), 0u);
  EXPECT_EQ(Le16(ico, 2), 1u);
  ASSERT_EQ(Le16(ico, 4), 4u);
  uint32_t expectedOffset = 6 + 4 * 16;
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const IconImage& want = kImages[i];
    const size_t entry = 6 + 16 * i;
    EXPECT_EQ(ico[entry], want.size);
    EXPECT_EQ(ico[entry + 1], want.size);
    EXPECT_EQ(ico[entry + 2], want.colours);
    EXPECT_EQ(Le16(ico, entry + 4), 1u);
    EXPECT_EQ(Le16(ico, entry + 6), static_cast<uint32_t>(want.bits));
    EXPECT_EQ(Le32(ico, entry + 8), want.bytes);
    const uint32_t offset = Le32(ico, entry + 12);
    EXPECT_EQ(offset, expectedOffset);
    ASSERT_LE(offset + want.bytes, ico.size());
    // Each image: information header with the height of colour and mask rows together,
    // palette, colour rows, then a 1-bit mask.
    EXPECT_EQ(Le32(ico, offset), 40u);
    EXPECT_EQ(Le32(ico, offset + 4), static_cast<uint32_t>(want.size));
    EXPECT_EQ(Le32(ico, offset + 8), static_cast<uint32_t>(2 * want.size));
    EXPECT_EQ(Le16(ico, offset + 14), static_cast<uint32_t>(want.bits));
    const uint32_t palette = 4u << want.bits;
    const uint32_t colourRows = static_cast<uint32_t>(want.size * want.size * want.bits / 8);
    const uint32_t maskRows = static_cast<uint32_t>(want.size * 4);
    EXPECT_EQ(40 + palette + colourRows + maskRows, want.bytes);
    expectedOffset = offset + want.bytes;
  }
  EXPECT_EQ(ico.size(), expectedOffset);
}

// Rainbow prongs on black: black corners, and many distinct colours in the 256-colour image.
TEST(Icon, EmblemIsColourfulOnBlack) {
  const std::vector<uint8_t> ico = ReadBytes(AssetPath("torvex.ico"));
  ASSERT_GE(ico.size(), 70u);
  const uint32_t offset = Le32(ico, 6 + 3 * 16 + 12);
  ASSERT_EQ(offset + 2216, ico.size());
  const size_t pixels = offset + 40 + 1024;
  auto colour = [&](int index) {
    const size_t at = offset + 40 + 4 * static_cast<size_t>(index);
    return Colour{ico[at + 2], ico[at + 1], ico[at]};
  };
  const int corners[] = {ico[pixels], ico[pixels + 31], ico[pixels + 31 * 32],
                         ico[pixels + 32 * 32 - 1]};
  for (int index : corners) EXPECT_EQ(colour(index), (Colour{0, 0, 0}));
  std::set<int> hues;
  for (size_t i = 0; i < 32 * 32; ++i) {
    const Colour c = colour(ico[pixels + i]);
    const int top = std::max({c.r, c.g, c.b});
    if (top < 128) continue;
    hues.insert((c.r == top ? 1 : 0) | (c.g == top ? 2 : 0) | (c.b == top ? 4 : 0));
  }
  EXPECT_GE(hues.size(), 3u) << "red, green and blue dominated pixels all present";
}

}  // namespace
