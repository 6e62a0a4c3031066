#include "tools/ice/ice_pack.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/sndh/ice.h"
#include "engine/sndh/tests/corpus_files.h"

namespace ice_pack {
namespace {

using namespace test_support;

void ExpectRoundTrip(const std::vector<uint8_t>& data) {
  const auto packed = IcePack(data.data(), data.size());
  ASSERT_TRUE(packed);
  const auto back = engine::IceDepack(packed->data(), packed->size());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, data);
}

// Every corpus tune unpacked: plain files as they are, packed ones through the depacker. Our
// files must also be no bigger than the original packer made them, by more than a little.
TEST(IcePack, CorpusTunesRoundTripAndPackWell) {
  const auto index = CorpusIndex();
  if (index.empty()) GTEST_SKIP() << "no corpus";
  size_t ours = 0, theirs = 0;
  for (const auto& t : index) {
    SCOPED_TRACE(t.file);
    auto data = ReadFile(CorpusDir() + t.file);
    const size_t original = data.size();
    if (t.ice) data = *engine::IceDepack(data.data(), data.size());
    const auto packed = IcePack(data.data(), data.size());
    ASSERT_TRUE(packed);
    ASSERT_EQ(*engine::IceDepack(packed->data(), packed->size()), data);
    if (t.ice) {
      ours += packed->size();
      theirs += original;
    }
  }
  RecordProperty("ice_files_ours_vs_original", std::to_string(ours) + "/" + std::to_string(theirs));
  EXPECT_LE(ours, theirs * 101 / 100);
}

TEST(IcePack, RandomAndShapedDataRoundTrip) {
  std::mt19937 random(153);
  for (size_t size : {0, 1, 2, 3, 4, 7, 64, 1000, 40000, 100000}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> noise(size), runs(size), text(size);
    for (size_t i = 0; i < size; ++i) {
      noise[i] = static_cast<uint8_t>(random());
      runs[i] = static_cast<uint8_t>((i / 700) * 37);
      text[i] = static_cast<uint8_t>("abcab cabba"[random() % 11]);
    }
    ExpectRoundTrip(noise);
    ExpectRoundTrip(runs);
    ExpectRoundTrip(text);
  }
}

// Long stretches without any repeated byte pair leave a literal run nothing to end in.
TEST(IcePack, RefusesDataTheFormatCannotHold) {
  std::vector<uint8_t> distinct;  // every byte pair at most once: a de Bruijn-like walk
  std::vector<bool> seen(65536);
  uint8_t last = 0;
  distinct.push_back(last);
  for (int step = 0; step < 60000; ++step) {
    int next = -1;
    for (int c = 255; c >= 0 && next < 0; --c) {
      if (!seen[last << 8 | c]) next = c;
    }
    if (next < 0) break;
    seen[last << 8 | next] = true;
    distinct.push_back(static_cast<uint8_t>(next));
    last = static_cast<uint8_t>(next);
  }
  ASSERT_GT(distinct.size(), 40000u);
  EXPECT_FALSE(IcePack(distinct.data(), distinct.size()));
}

TEST(IcePack, IsDeterministic) {
  std::vector<uint8_t> data(5000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * i % 251);
  EXPECT_EQ(IcePack(data.data(), data.size()), IcePack(data.data(), data.size()));
}

}  // namespace
}  // namespace ice_pack
