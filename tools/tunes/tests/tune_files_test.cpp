// The committed tune files: exact sizes and headers, and that the build makes them again.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/sndh/ice.h"
#include "engine/sndh/sndh_header.h"
#include "tune_recipes.h"

namespace {

// A file that cannot be opened records a failure and gives an empty vector, since ASSERT macros
// need a void function. The callers' own size or content checks then fail as well.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Asset(const std::string& name) {
  return ReadFile(std::string(TORVEX_SOURCE_DIR) + "/assets/" + name);
}

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

TEST(MainTuneFile, HasTheFixedHeaderAndSize) {
  std::vector<uint8_t> tune = Asset("main-tune.sndh");
  // Stops the test on a wrong size, before the fixed positions below are read.
  ASSERT_EQ(tune.size(), tunes::kMainTuneBytes);
  std::string header(tune.begin(), tune.begin() + 64);
  // The length 12 is given because the zero bytes would otherwise end the string early. 0x3E is
  // 62, the 64-byte header less 2, and the 19 zeros after "TIME" are nine 2-byte durations and a
  // closing zero. The six letters of the name are copied from the tune itself, so the loop below
  // checks them separately.
  std::string expected = std::string("\x60\x00\x00\x3E\x60\x00\x00\x3E\x60\x00\x00\x3E", 12) +
                         "SNDH" + "RIPP" + std::string(tune.begin() + 20, tune.begin() + 26) +
                         std::string(1, '\0') + "##09" + std::string(1, '\0') + "TC50" +
                         std::string(1, '\0') + "TIME" + std::string(19, '\0') + "HDNS";
  EXPECT_EQ(header, expected);
  for (int i = 20; i < 26; ++i) EXPECT_TRUE(std::isalpha(tune[i])) << "ripper name at " << i;
}

TEST(RequesterTuneFile, IsIcePackedToItsExactSizes) {
  std::vector<uint8_t> packed = Asset("requester-tune.sndh");
  ASSERT_EQ(packed.size(), tunes::kRequesterTunePackedBytes);
  EXPECT_EQ(std::string(packed.begin(), packed.begin() + 4), "ICE!");
  // The packed size stands at byte 4 and the unpacked size at byte 8, both big-endian.
  EXPECT_EQ(BigEndian32(&packed[4]), tunes::kRequesterTunePackedBytes);
  EXPECT_EQ(BigEndian32(&packed[8]), tunes::kRequesterTuneBytes);

  auto unpacked = engine::IceDepack(packed.data(), packed.size());
  ASSERT_TRUE(unpacked.has_value());
  ASSERT_EQ(unpacked->size(), tunes::kRequesterTuneBytes);
  auto header = engine::ParseSndhHeader(unpacked->data(), unpacked->size());
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->subTuneCount, 1);
  EXPECT_EQ(header->timer, 'C');
  EXPECT_EQ(header->timerHz, 50);
}

TEST(TuneFiles, RebuildGivesTheCommittedBytes) {
  for (const char* name : {"main-tune.sndh", "requester-tune.sndh"}) {
    std::vector<uint8_t> built = ReadFile(std::string(TORVEX_BUILT_TUNES_DIR) + "/" + name);
    // Comparing inside EXPECT_TRUE leaves the vectors' bytes out of the failure message.
    EXPECT_TRUE(built == Asset(name)) << name << " differs from its build: run the "
                                      << "update-tune-assets target";
  }
}

}  // namespace
