#include "assets/embedded.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

uint32_t Le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint32_t Be32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

size_t Distance(const uint8_t* from, const uint8_t* to) {
  return static_cast<size_t>(BlockDistance(from, to));
}

struct Picture {
  const char* name;
  const uint8_t* block;
  const uint8_t* next;
  int width, height, bitsPerPixel;
  size_t bytes;
};

TEST(EmbeddedBlocks, PicturesLieInTableOrderWithTheirExactSizes) {
  const Picture pictures[] = {
      {"logo", blockLogoImage, blockMeterBarImage, 641, 135, 8, 88018},
      {"meter bar", blockMeterBarImage, blockMessageLine1, 3, 62, 8, 1326},
      {"line 1", blockMessageLine1, blockMessageLine2, 507, 17, 4, 4470},
      {"line 2", blockMessageLine2, blockMessageLine3, 616, 20, 4, 6278},
      {"line 3", blockMessageLine3, blockMessageLine4, 366, 15, 4, 2878},
      {"line 4", blockMessageLine4, blockMessageLine5, 419, 17, 4, 3722},
      {"line 5", blockMessageLine5, blockMessageLine6, 303, 16, 4, 2550},
      {"line 6", blockMessageLine6, blockMessageLine7, 158, 16, 4, 1398},
      {"line 7", blockMessageLine7, blockMessageLine8, 237, 18, 4, 2278},
      {"line 8", blockMessageLine8, blockMessageLine9, 234, 19, 4, 2398},
      {"line 9", blockMessageLine9, blockMainTune, 234, 16, 4, 2038},
      {"column mask", blockColumnMask, blockRequesterTune, 256, 126, 1, 4094},
      {"glyph sheet", blockGlyphSheet, blockStripSpectrum, 160, 96, 4, 7798},
      {"strip 0", blockStripSpectrum, blockStripPulses, 640, 1, 24, 1974},
      {"strip 6", blockStripPulses, blockStripGrey, 640, 1, 24, 1974},
      {"strip 2", blockStripGrey, blockStripYellow, 640, 1, 24, 1974},
      {"strip 3", blockStripYellow, blockStripBlue, 640, 1, 24, 1974},
      {"strip 1", blockStripBlue, blockEngineNames, 640, 1, 24, 1974},
  };
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    ASSERT_EQ(Distance(p.block, p.next), p.bytes);
    EXPECT_EQ(std::memcmp(p.block, "BM", 2), 0);
    EXPECT_EQ(Le32(p.block + 2), p.bytes);
    EXPECT_EQ(static_cast<int>(Le32(p.block + 18)), p.width);
    EXPECT_EQ(static_cast<int>(Le32(p.block + 22)), p.height);
    EXPECT_EQ(p.block[28], p.bitsPerPixel);
  }
}

TEST(EmbeddedBlocks, EngineNamesAreEightStringsIn128Bytes) {
  ASSERT_EQ(Distance(blockEngineNames, blockEngineImage), 128u);
  std::vector<std::string> names;
  for (size_t at = 0; at < 128 && blockEngineNames[at]; at += names.back().size() + 1) {
    names.emplace_back(reinterpret_cast<const char*>(blockEngineNames + at));
  }
  const std::vector<std::string> expected = {
      "setOSMEVolume",     "getOSMEChannelVU", "playOSMEMusicMem", "stopOSMEMusic",
      "playOSMEMusicFile", "resumeOSMEMusic",  "getOSMEMusicInfo", "pauseOSMEMusic"};
  EXPECT_EQ(names, expected);
}

TEST(EmbeddedBlocks, EachTuneEndsWhereTheNextBlockBegins) {
  EXPECT_EQ(MainTuneLength(), 32696);
  EXPECT_EQ(std::memcmp(blockMainTune + 12, "SNDH", 4), 0);
  EXPECT_EQ(RequesterTuneLength(), 20728);
  EXPECT_EQ(std::memcmp(blockRequesterTune, "ICE!", 4), 0);
  EXPECT_EQ(Be32(blockRequesterTune + 4), 20728u);
}

}  // namespace
