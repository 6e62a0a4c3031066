// Every tune of the corpus, every sub-tune: loads, plays 20 s without a fault, and is heard.
// CTest runs this in shards side by side.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "engine/player/player.h"
#include "engine/player/tests/test_support.h"
#include "engine/sndh/ice.h"
#include "engine/sndh/sndh_header.h"

namespace engine {
namespace {

using namespace test_support;

struct CorpusCase {
  std::string file;
  int subTune;
};

std::vector<uint8_t> Unpacked(const std::vector<uint8_t>& bytes) {
  if (!IsIcePacked(bytes.data(), bytes.size())) return bytes;
  return IceDepack(bytes.data(), bytes.size()).value_or(std::vector<uint8_t>{});
}

std::vector<CorpusCase> CorpusCases() {
  std::vector<CorpusCase> cases;
  for (const std::string& file : CorpusTunes()) {
    const std::vector<uint8_t> tune = Unpacked(ReadBytes(file));
    const auto header = ParseSndhHeader(tune.data(), tune.size());
    const int count = header ? std::max(1, header->subTuneCount) : 1;
    for (int sub = 1; sub <= count; ++sub) cases.push_back({file, sub});
  }
  return cases;
}

class CorpusTune : public testing::TestWithParam<CorpusCase> {};

TEST_P(CorpusTune, PlaysTwentySecondsAndIsHeard) {
  const CorpusCase& c = GetParam();
  const std::vector<uint8_t> bytes = ReadBytes(c.file);
  Player player;
  ASSERT_EQ(player.Load(bytes.data(), bytes.size(), c.subTune), kOk);
  EXPECT_EQ(player.Info().subTune, c.subTune);
  const std::vector<int16_t> audio = Render(player, 20);
  EXPECT_FALSE(player.Silenced());
  EXPECT_GT(player.PlayCalls(), 0u);
  EXPECT_GT(RmsDbfs({audio, 44100, 0}), -50);
}

std::string CaseName(const testing::TestParamInfo<CorpusCase>& info) {
  std::string name = std::filesystem::path(info.param.file).stem().string();
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name + "_" + std::to_string(info.param.subTune);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTune, testing::ValuesIn(CorpusCases()), CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusTune);

TEST(CorpusIce, PackedTunesUnpackToTheLengthTheirHeaderGives) {
  int packed = 0;
  for (const std::string& file : CorpusTunes()) {
    const std::vector<uint8_t> bytes = ReadBytes(file);
    if (!IsIcePacked(bytes.data(), bytes.size())) continue;
    ++packed;
    SCOPED_TRACE(file);
    const auto unpacked = IceDepack(bytes.data(), bytes.size());
    ASSERT_TRUE(unpacked.has_value());
    const size_t stated = size_t(bytes[8]) << 24 | size_t(bytes[9]) << 16 | size_t(bytes[10]) << 8 |
                          size_t(bytes[11]);
    EXPECT_EQ(unpacked->size(), stated);
  }
  if (packed == 0) GTEST_SKIP() << "corpus absent";
}

}  // namespace
}  // namespace engine
