// Bad input never crashes or hangs the player: misbehaving tunes, truncated and corrupted
// files, ICE headers that lie, headers without terminators.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/player/player.h"
#include "engine/player/tests/test_support.h"

namespace engine {
namespace {

using namespace test_support;

bool AllZero(const std::vector<int16_t>& audio, size_t fromFrame) {
  return std::all_of(audio.begin() + std::ptrdiff_t(2 * fromFrame), audio.end(),
                     [](int16_t s) { return s == 0; });
}

TEST(BadTunes, InitThatFaultsOrNeverReturnsIsNotATune) {
  const char* cases[] = {"bad_1", "bad_2", "bad_3", "bad_4", "bad_5", "bad_9"};
  for (const char* name : cases) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> tune = TestTune(name);
    Player player;
    EXPECT_EQ(player.Load(tune.data(), tune.size(), 1), kNotATune);
    const std::vector<int16_t> audio = Render(player, 0.1);
    EXPECT_TRUE(AllZero(audio, 0));
    EXPECT_EQ(player.ChannelLevel(0), 0);
  }
}

TEST(BadTunes, PlayThatFaultsOrRunsAwayFallsSilent) {
  const char* cases[] = {"bad_6", "bad_7", "bad_8", "bad_11"};
  for (const char* name : cases) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> tune = TestTune(name);
    Player player;
    ASSERT_EQ(player.Load(tune.data(), tune.size(), 1), kOk);
    const std::vector<int16_t> audio = Render(player, 4);
    EXPECT_TRUE(player.Silenced());
    EXPECT_TRUE(AllZero(audio, 3 * 44100));
  }
}

// Malloc keeps failing once TOS's blocks are gone; the tune plays on, each call as cheap.
TEST(BadTunes, PlayThatCallsMallocEachTimePlaysOn) {
  const std::vector<uint8_t> tune = TestTune("bad_10");
  Player player;
  ASSERT_EQ(player.Load(tune.data(), tune.size(), 1), kOk);
  const std::vector<int16_t> audio = Render(player, 4);
  EXPECT_FALSE(player.Silenced());
  EXPECT_NEAR(double(player.PlayCalls()), 200, 2);
  EXPECT_GT(PeakToPeak({audio, 44100, 3.5}), 0.1) << "the tone stopped";
}

TEST(BadInput, EmptyAndForeignDataAreNotTunes) {
  Player player;
  EXPECT_EQ(player.Load(nullptr, 0, 1), kNotATune);
  const uint8_t text[] = "not an SNDH file, nothing like it at all";
  EXPECT_EQ(player.Load(text, sizeof text, 1), kNotATune);
  EXPECT_EQ(player.Load(text, 0, 1), kNotATune);
  std::vector<int16_t> audio(2 * 100, 1);
  player.Render(audio.data(), 100);
  EXPECT_TRUE(AllZero(audio, 0));
  EXPECT_EQ(player.ChannelLevel(-5), 0);
  EXPECT_EQ(player.ChannelLevel(9), 0);
}

TEST(BadInput, HeaderWithoutTerminatorsRunsIntoItsCode) {
  std::vector<uint8_t> tune = TestTune("replay_1");
  // Replace everything after "SNDH" with tag text that never ends in a zero.
  const std::string tags = "TITLno end COMMnone either ##04 TC50";
  std::fill(tune.begin() + 16, tune.end(), 'x');
  std::copy(tags.begin(), tags.end(), tune.begin() + 16);
  Player player;
  const int result = player.Load(tune.data(), tune.size(), 1);
  EXPECT_TRUE(result == kOk || result == kNotATune);
  Render(player, 0.5);
}

void LoadAndRenderBriefly(const std::vector<uint8_t>& data) {
  Player player;
  player.SetInitTimeLimit(1.0);
  if (player.Load(data.data(), data.size(), 1) == kOk) Render(player, 0.25);
}

TEST(BadInput, TruncatedAndCorruptedCorpusTunesAreHandled) {
  const std::vector<std::string> files = CorpusTunes();
  if (files.empty()) GTEST_SKIP() << "corpus absent";
  std::mt19937 random(1234);
  for (size_t i = 0; i < files.size(); i += 8) {
    SCOPED_TRACE(files[i]);
    const std::vector<uint8_t> whole = ReadBytes(files[i]);
    for (size_t length :
         {size_t(1), size_t(12), size_t(16), size_t(64), whole.size() / 2, whole.size() - 1}) {
      LoadAndRenderBriefly(
          std::vector<uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
    }
    for (int variant = 0; variant < 4; ++variant) {
      std::vector<uint8_t> corrupted = whole;
      for (int flip = 0; flip < 8; ++flip) {
        corrupted[random() % corrupted.size()] ^= uint8_t(1u << (random() % 8));
      }
      LoadAndRenderBriefly(corrupted);
    }
  }
}

void PutBigEndian(std::vector<uint8_t>& data, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) data[offset + size_t(i)] = uint8_t(value >> (24 - 8 * i));
}

// The limit that callers check before they read a whole file is the machine's own.
TEST(BadInput, TheLongestTuneLoadsAndOneByteMoreIsRefused) {
  std::vector<uint8_t> tune = TestTune("replay_1");
  tune.resize(kMaxTuneBytes);
  Player player;
  EXPECT_EQ(player.Load(tune.data(), tune.size(), 1), kOk);
  tune.push_back(0);
  EXPECT_EQ(player.Load(tune.data(), tune.size(), 1), kNotATune);
}

// The length in seconds from FRMS and the replay rate, rounded, whatever the count.
TEST(BadInput, FrameCountsGiveLengthsUpToTheLargest) {
  struct Case {
    const char* replay;
    uint32_t frames;
    int seconds;
  };
  const Case cases[] = {{"TC50", 0, 0},
                        {"TC50", 124, 2},
                        {"TC50", 125, 3},
                        {"TC50", 0xFFFFFFFF, 85899346},
                        {"TC02", 0xFFFFFFFF, 0x7FFFFFFF}};
  const std::vector<uint8_t> fixture = TestTune("frames");
  const auto at = [&](const char* tag) {
    return size_t(std::search(fixture.begin(), fixture.end(), tag, tag + 4) - fixture.begin());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.replay << " " << c.frames);
    std::vector<uint8_t> tune = fixture;
    std::copy(c.replay, c.replay + 4, tune.begin() + std::ptrdiff_t(at("TC50")));
    PutBigEndian(tune, at("FRMS") + 4, c.frames);
    Player player;
    ASSERT_EQ(player.Load(tune.data(), tune.size(), 1), kOk);
    EXPECT_EQ(player.Info().seconds, c.seconds);
  }
}

TEST(BadInput, IceHeadersThatLieAboutLengthsAreNotTunes) {
  std::vector<std::string> packed;
  for (const std::string& file : CorpusTunes()) {
    const std::vector<uint8_t> bytes = ReadBytes(file);
    if (bytes.size() > 12 && std::equal(bytes.begin(), bytes.begin() + 4, "ICE!")) {
      packed.push_back(file);
    }
  }
  if (packed.empty()) GTEST_SKIP() << "corpus absent";
  const std::vector<uint8_t> bytes = ReadBytes(packed.front());
  const uint32_t packedLength = uint32_t(bytes.size());
  const uint32_t unpacked = uint32_t(bytes[8]) << 24 | bytes[9] << 16 | bytes[10] << 8 | bytes[11];
  struct Lie {
    size_t field;
    uint32_t value;
  };
  const Lie lies[] = {{4, packedLength + 1}, {4, packedLength - 1}, {4, 12}, {4, 0},
                      {8, unpacked + 1},     {8, unpacked - 1},     {8, 0},  {8, 0xFFFFFFFF},
                      {8, 20u << 20}};
  for (const Lie& lie : lies) {
    SCOPED_TRACE(testing::Message() << "field " << lie.field << " = " << lie.value);
    std::vector<uint8_t> data = bytes;
    PutBigEndian(data, lie.field, lie.value);
    Player player;
    EXPECT_EQ(player.Load(data.data(), data.size(), 1), kNotATune);
  }
}

}  // namespace
}  // namespace engine
