#include "engine/sndh/sndh_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "engine/sndh/ice.h"
#include "engine/sndh/tests/corpus_files.h"

namespace engine {
namespace {

using namespace test_support;

template <size_t N>
std::string Bytes(const char (&s)[N]) {
  return std::string(s, N - 1);
}

std::vector<uint8_t> Sndh(const std::string& tags) {
  const std::string all = Bytes("\x60\0\0\x3e\x60\0\0\x3e\x60\0\0\x3eSNDH") + tags;
  return std::vector<uint8_t>(all.begin(), all.end());
}

std::string ReplayTag(const SndhHeader& h) {
  if (h.timer == 0) return "-";
  return (h.timer == 'V' ? std::string("V") : std::string("T") + h.timer) +
         std::to_string(h.timerHz);
}

// The index lists the letters of all sub-tunes together.
std::set<char> FlagLetters(const SndhHeader& h) {
  std::set<char> letters;
  for (const auto& f : h.flags) letters.insert(f.begin(), f.end());
  return letters;
}

TEST(SndhHeader, EveryCorpusTuneMatchesTheIndex) {
  const auto tunes = CorpusIndex();
  if (tunes.empty()) GTEST_SKIP() << "no corpus at " << CorpusDir();
  for (const auto& t : tunes) {
    SCOPED_TRACE(t.file);
    auto data = ReadFile(CorpusDir() + t.file);
    if (t.ice) {
      auto unpacked = IceDepack(data.data(), data.size());
      ASSERT_TRUE(unpacked);
      data = *unpacked;
    }
    const auto h = ParseSndhHeader(data.data(), data.size());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->composer, t.composer);
    EXPECT_EQ(h->title, t.title);
    EXPECT_EQ(ReplayTag(*h), t.replay);
    EXPECT_EQ(h->subTuneCount, t.subTunes);
    EXPECT_LE(h->headerEnd, data.size());
    if (t.flag != "-") {
      EXPECT_EQ(FlagLetters(*h), std::set<char>(t.flag.begin(), t.flag.end()));
    }
  }
}

struct TagCase {
  const char* name;
  std::string tags;
  void (*check)(const SndhHeader&);
};

const TagCase kTagCases[] = {
    {"count with zero and texts", Bytes("TITLTune\0COMMMe\0##04\0TC50\0HDNS"),
     [](const SndhHeader& h) {
       EXPECT_EQ(h.title, "Tune");
       EXPECT_EQ(h.composer, "Me");
       EXPECT_EQ(h.subTuneCount, 4);
       EXPECT_EQ(h.timer, 'C');
       EXPECT_EQ(h.timerHz, 50);
       EXPECT_EQ(h.headerEnd, 16u + 30u);
     }},
    {"count without zero, default sub-tune, vbl", Bytes("##12!#03!V50\0HDNS"),
     [](const SndhHeader& h) {
       EXPECT_EQ(h.subTuneCount, 12);
       EXPECT_EQ(h.defaultSubTune, 3);
       EXPECT_EQ(h.timer, 'V');
       EXPECT_EQ(h.timerHz, 50);
     }},
    {"lengths per sub-tune",
     Bytes("##02\0\0TIME\0\x5a\x01\x2c"
           "FRMS\0\0\x11\x94\0\0\0\0HDNS"),
     [](const SndhHeader& h) {
       EXPECT_EQ(h.seconds, (std::vector<int>{90, 300}));
       EXPECT_EQ(h.frames, (std::vector<uint32_t>{4500, 0}));
     }},
    {"file-wide flags", Bytes("##03\0\0FLAG~aey\0\0HDNS"),
     [](const SndhHeader& h) {
       EXPECT_EQ(h.flags, (std::vector<std::string>{"aey", "aey", "aey"}));
     }},
    {"flags and names by offset",
     Bytes("##02\0\0FLAG\0\x08\0\x0b"
           "ay\0y\0\0#!SN\0\x08\0\x0e"
           "Intro\0Loop\0HDNS"),
     [](const SndhHeader& h) {
       EXPECT_EQ(h.flags, (std::vector<std::string>{"ay", "y"}));
       EXPECT_EQ(h.subTuneNames, (std::vector<std::string>{"Intro", "Loop"}));
       EXPECT_EQ(h.headerEnd, 16u + 43u);
     }},
    {"old header runs into code", Bytes("TITLOld\0TB200\0\x4e\x75\0\0"),
     [](const SndhHeader& h) {
       EXPECT_EQ(h.title, "Old");
       EXPECT_EQ(h.timer, 'B');
       EXPECT_EQ(h.timerHz, 200);
       EXPECT_EQ(h.headerEnd, 16u + 14u);
     }},
    {"string without terminator at the end of the data", Bytes("COMMEndless"),
     [](const SndhHeader& h) { EXPECT_EQ(h.composer, "Endless"); }},
    {"offset tables that point outside the data", Bytes("##02FLAG\xff\xff\xff\xff"),
     [](const SndhHeader& h) { EXPECT_EQ(h.flags.size(), 2u); }},
};

TEST(SndhHeader, Tags) {
  for (const auto& c : kTagCases) {
    SCOPED_TRACE(c.name);
    const auto data = Sndh(c.tags);
    const auto h = ParseSndhHeader(data.data(), data.size());
    ASSERT_TRUE(h);
    c.check(*h);
  }
}

// Each prefix sits in a buffer of exactly its size, so ASan sees any read past the end.
TEST(SndhHeader, EveryPrefixParsesWithinItsBytes) {
  for (const auto& c : kTagCases) {
    const auto data = Sndh(c.tags);
    for (size_t n = 0; n <= data.size(); ++n) {
      std::vector<uint8_t> prefix(data.begin(), data.begin() + static_cast<ptrdiff_t>(n));
      const auto h = ParseSndhHeader(prefix.data(), prefix.size());
      EXPECT_EQ(h.has_value(), n >= 16) << c.name << " at " << n;
      if (h) {
        EXPECT_LE(h->headerEnd, n);
      }
    }
  }
}

TEST(SndhHeader, RejectsDataWithoutTheMagic) {
  auto data = Sndh("HDNS");
  data[13] = 'X';
  EXPECT_FALSE(ParseSndhHeader(data.data(), data.size()));
  EXPECT_FALSE(ParseSndhHeader(nullptr, 0));
}

}  // namespace
}  // namespace engine
