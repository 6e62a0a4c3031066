// The music front on the host, driving the engine linked into the program.
#include <gtest/gtest.h>

#include "music/host_music.h"
#include "music/music.h"
#include "music/music_entries.h"
#include "music/tests/tiny_sndh.h"

namespace {

using namespace test_support;

constexpr uint32_t kFrame = 44100 / 50;

class Front : public ::testing::Test {
 protected:
  void TearDown() override { StopMusic(); }
  const std::vector<uint8_t> tune_ = TinySndh();
  int32_t Start(int32_t subTune) {
    return StartMusic(tune_.data(), static_cast<int32_t>(tune_.size()), subTune);
  }
};

TEST(FrontEntries, NamesComeFromTheBlockInTheFrontsOrder) {
  const char* expected[kMusicEntryCount] = {
      "playOSMEMusicMem", "getOSMEChannelVU", "stopOSMEMusic",     "pauseOSMEMusic",
      "resumeOSMEMusic",  "setOSMEVolume",    "playOSMEMusicFile", "getOSMEMusicInfo"};
  for (int i = 0; i < kMusicEntryCount; ++i) EXPECT_STREQ(MusicEntryName(i), expected[i]) << i;
}

TEST_F(Front, LevelsAreTheChipsAmplitudeSettings) {
  EXPECT_EQ(Start(1), 0);
  AdvanceHostMusic(kFrame);
  EXPECT_EQ(ChannelLevel(0), 12) << "the mixer has A's tone and noise off: still 12";
  EXPECT_EQ(ChannelLevel(1), 15) << "under envelope control";
  EXPECT_EQ(ChannelLevel(2), 5);
  EXPECT_EQ(ChannelLevel(-4), 12) << "below 0 reads channel 0";
  EXPECT_EQ(ChannelLevel(7), 5) << "above 2 reads channel 2";
}

TEST_F(Front, EveryStartIsAFreshEngineAndStopEndsIt) {
  Start(2);
  AdvanceHostMusic(kFrame);
  EXPECT_EQ(ChannelLevel(0), 7) << "sub-tune 2";
  EXPECT_EQ(StopMusic(), 0);
  EXPECT_EQ(ChannelLevel(0), 0);
  AdvanceHostMusic(kFrame);
  Start(0);
  AdvanceHostMusic(kFrame);
  EXPECT_EQ(ChannelLevel(0), 12) << "sub-tune 0 plays the default, sub-tune 1";
}

TEST_F(Front, AnUnplayableTuneStaysSilent) {
  const uint8_t junk[64] = {'n', 'o', 't', ' ', 'a', ' ', 't', 'u', 'n', 'e'};
  EXPECT_EQ(StartMusic(junk, sizeof junk, 1), 0);
  AdvanceHostMusic(kFrame);
  for (int channel = 0; channel < 3; ++channel) EXPECT_EQ(ChannelLevel(channel), 0);
}

}  // namespace
