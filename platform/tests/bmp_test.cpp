#include "platform/core/bmp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "platform/core/pixel.h"
#include "platform/tests/bmp_builder.h"
#include "platform/tests/picture.h"

namespace platform {
namespace {

using namespace test_support;

const uint32_t kRed = Pixel(255, 0, 0);
const uint32_t kGreen = Pixel(0, 255, 0);
const uint32_t kBlue = Pixel(0, 0, 255);
const Legend kLegend{
    {'.', 0}, {'r', kRed}, {'g', kGreen}, {'b', kBlue}, {'w', Pixel(255, 255, 255)}};

// 5 x 3, so that rows end mid-byte and need padding at every depth.
const std::vector<std::string> kPicture{"rg.bw", "wbgr.", ".r.g."};

BmpPicture PictureFor(int bits) {
  BmpPicture picture{5, 3, bits, {}, {}};
  const Surface want = PictureFromText(kPicture, kLegend);
  if (bits == 1) {
    picture.palette = {kRed, kGreen};
    picture.pixels = {0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1};
    return picture;
  }
  picture.pixels = want.pixels;
  if (bits == 24) return picture;
  picture.palette.assign(size_t{1} << bits, kBlue);
  const std::vector<uint32_t> colours{0, kRed, kGreen, kBlue, Pixel(255, 255, 255)};
  // Scatter the colours over the palette so that high indices are read too.
  const size_t last = picture.palette.size() - 1;
  const std::vector<size_t> slots{0, last, 1, last - 1, 2};
  for (size_t i = 0; i < colours.size(); ++i) picture.palette[slots[i]] = colours[i];
  for (uint32_t& p : picture.pixels) {
    for (size_t i = 0; i < colours.size(); ++i) {
      if (p == colours[i]) {
        p = static_cast<uint32_t>(slots[i]);
        break;
      }
    }
  }
  return picture;
}

TEST(BmpDecode, EveryDepthGivesThePictureTopRowFirst) {
  const std::vector<std::string> onebit{"rggrg", "grgrr", "grggg"};
  for (int bits : {1, 4, 8, 24}) {
    SCOPED_TRACE(bits);
    const std::vector<uint8_t> file = BuildBmp(PictureFor(bits));
    const std::optional<Surface> s = DecodeBmp(file.data(), file.size());
    ASSERT_TRUE(s);
    EXPECT_TRUE(SamePicture(*s, bits == 1 ? onebit : kPicture, kLegend));
  }
}

TEST(BmpDecode, NegativeHeightMeansTopRowStoredFirst) {
  BmpPicture picture = PictureFor(24);
  picture.height = -3;
  const std::vector<uint8_t> file = BuildBmp(picture);
  const std::optional<Surface> s = DecodeBmp(file.data(), file.size());
  ASSERT_TRUE(s);
  EXPECT_TRUE(SamePicture(*s, kPicture, kLegend));
}

TEST(BmpDecode, ShortPaletteReadsMissingEntriesAsBlack) {
  BmpPicture picture{2, 1, 8, {kRed, kGreen}, {1, 200}};
  const std::vector<uint8_t> file = BuildBmp(picture);
  const std::optional<Surface> s = DecodeBmp(file.data(), file.size());
  ASSERT_TRUE(s);
  EXPECT_TRUE(SamePicture(*s, {"g."}, kLegend));
}

void Set32(std::vector<uint8_t>& f, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(BmpDecode, RejectsWhatIsNotAnUncompressedBmpOfAKnownDepth) {
  struct Case {
    const char* what;
    size_t offset;
    uint32_t value;
    int bytes;
  };
  const std::vector<Case> cases{
      {"magic", 0, 'X', 1},
      {"info header too short", 14, 12, 4},
      {"zero width", 18, 0, 4},
      {"negative width", 18, 0xFFFFFFFF, 4},
      {"huge width", 18, 0x7FFFFFFF, 4},
      {"zero height", 22, 0, 4},
      {"most negative height", 22, 0x80000000, 4},
      {"two planes", 26, 2, 2},
      {"16 bits per pixel", 28, 16, 2},
      {"32 bits per pixel", 28, 32, 2},
      {"run-length compression", 30, 1, 4},
      {"more colours than the depth holds", 46, 257, 4},
      {"pixels past the end", 10, 2000, 4},
      {"pixel offset wraps", 10, 0xFFFFFFFF, 4},
      {"palette past the end", 14, 0xFFFFFF00, 4},
      {"info header size wraps", 14, 0xFFFFFFF5, 4},
  };
  const std::vector<uint8_t> good = BuildBmp(PictureFor(8));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    if (c.bytes == 1) {
      bad[c.offset] = static_cast<uint8_t>(c.value);
    } else if (c.bytes == 2) {
      bad[c.offset] = static_cast<uint8_t>(c.value);
      bad[c.offset + 1] = static_cast<uint8_t>(c.value >> 8);
    } else {
      Set32(bad, c.offset, c.value);
    }
    EXPECT_FALSE(DecodeBmp(bad.data(), bad.size()));
  }
}

TEST(BmpDecode, NoPrefixOfAFileDecodesOrReadsPastIt) {
  for (int bits : {1, 4, 8, 24}) {
    const std::vector<uint8_t> file = BuildBmp(PictureFor(bits));
    for (size_t n = 0; n < file.size(); ++n) {
      // An exact-size copy, so that the sanitizer sees any read past the end.
      const std::vector<uint8_t> prefix(file.begin(), file.begin() + static_cast<ptrdiff_t>(n));
      EXPECT_FALSE(DecodeBmp(prefix.data(), prefix.size())) << bits << " bpp, " << n << " bytes";
    }
  }
  EXPECT_FALSE(DecodeBmp(nullptr, 100));
}

TEST(BmpDecode, CorruptedFilesNeverReadOutOfBounds) {
  std::mt19937 random(153);
  const std::vector<uint8_t> good = BuildBmp(PictureFor(4));
  for (int round = 0; round < 20000; ++round) {
    std::vector<uint8_t> bad = good;
    for (int flips = 1 + round % 4; flips > 0; --flips) {
      bad[random() % 62] = static_cast<uint8_t>(random());
    }
    const std::optional<Surface> s = DecodeBmp(bad.data(), bad.size());
    if (s) {
      EXPECT_EQ(s->pixels.size(), static_cast<size_t>(s->width) * s->height);
    }
  }
}

TEST(BmpDecode, DeclaredSizeComesFromTheHeader) {
  const std::vector<uint8_t> file = BuildBmp(PictureFor(4));
  EXPECT_EQ(DeclaredBmpSize(file.data()), file.size());
  const uint8_t notBmp[] = {'M', 'B', 9, 9, 9, 9};
  EXPECT_EQ(DeclaredBmpSize(notBmp), 0u);
  EXPECT_EQ(DeclaredBmpSize(nullptr), 0u);
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(BmpDecode, TheProgramsPicturesDecodeAtTheirSizes) {
  struct Picture {
    const char* file;
    int width, height;
  };
  const std::vector<Picture> pictures{
      {"logo.bmp", 641, 135},          {"meter-bar.bmp", 3, 62},
      {"message-line-1.bmp", 507, 17}, {"message-line-2.bmp", 616, 20},
      {"message-line-3.bmp", 366, 15}, {"message-line-4.bmp", 419, 17},
      {"message-line-5.bmp", 303, 16}, {"message-line-6.bmp", 158, 16},
      {"message-line-7.bmp", 237, 18}, {"message-line-8.bmp", 234, 19},
      {"message-line-9.bmp", 234, 16}, {"level-column-mask.bmp", 256, 126},
      {"glyph-sheet.bmp", 160, 96},    {"strip-colour-wheel.bmp", 640, 1},
      {"strip-pulses.bmp", 640, 1},    {"strip-grey.bmp", 640, 1},
      {"strip-yellow.bmp", 640, 1},    {"strip-blue.bmp", 640, 1},
  };
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.file);
    const std::vector<uint8_t> file = ReadFile(std::string(TORVEX_SOURCE_DIR "/assets/") + p.file);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(DeclaredBmpSize(file.data()), file.size());
    const std::optional<Surface> s = DecodeBmp(file.data(), file.size());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, p.width);
    EXPECT_EQ(s->height, p.height);
  }
}

}  // namespace
}  // namespace platform
