// The tunes played by the engine: every sub-tune loads and sounds on all three voices, the menu
// tune runs over two minutes before it repeats, and the requester tune's drums come from timer A.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/player.h"

namespace {

constexpr int kRate = 44'100;
constexpr size_t kTickFrames = kRate / 50;

std::vector<uint8_t> Asset(const std::string& name) {
  std::ifstream in(std::string(TORVEX_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Playing {
  engine::Player player;
  std::vector<int16_t> buffer = std::vector<int16_t>(2 * kTickFrames);

  Playing(const std::vector<uint8_t>& tune, int subTune, bool trace = false) {
    if (trace) player.EnableYmTrace();
    EXPECT_EQ(player.Load(tune.data(), tune.size(), subTune), engine::kOk)
        << "sub-tune " << subTune;
  }
  // Peak sample of one 20 ms tick.
  int Tick() {
    player.Render(buffer.data(), kTickFrames);
    int peak = 0;
    for (int16_t s : buffer) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
  }
};

struct SubTune {
  const char* file;
  int number;
};

class EverySubTune : public testing::TestWithParam<SubTune> {};

TEST_P(EverySubTune, RendersAMinuteWithAllThreeVoices) {
  Playing p(Asset(GetParam().file), GetParam().number);
  std::array<int, 3> loudest{};
  int peak = 0;
  for (int tick = 0; tick < 60 * 50; ++tick) {
    peak = std::max(peak, p.Tick());
    for (int v = 0; v < 3; ++v) loudest[v] = std::max<int>(loudest[v], p.player.ChannelLevel(v));
  }
  EXPECT_FALSE(p.player.Silenced());
  EXPECT_GT(peak, 1000);
  for (int v = 0; v < 3; ++v) EXPECT_GE(loudest[v], 8) << "voice " << v;
}

INSTANTIATE_TEST_SUITE_P(MainTune, EverySubTune,
                         testing::Values(SubTune{"main-tune.sndh", 1}, SubTune{"main-tune.sndh", 2},
                                         SubTune{"main-tune.sndh", 3}, SubTune{"main-tune.sndh", 4},
                                         SubTune{"main-tune.sndh", 5}, SubTune{"main-tune.sndh", 6},
                                         SubTune{"main-tune.sndh", 7}, SubTune{"main-tune.sndh", 8},
                                         SubTune{"main-tune.sndh", 9}));
INSTANTIATE_TEST_SUITE_P(RequesterTune, EverySubTune,
                         testing::Values(SubTune{"requester-tune.sndh", 1}));

std::vector<engine::YmTraceRow> Trace(const std::string& file, int subTune, int seconds) {
  Playing p(Asset(file), subTune, true);
  std::vector<engine::YmTraceRow> rows;
  for (int tick = 0; tick < seconds * 50; ++tick) {
    p.Tick();
    for (auto& row : p.player.TakeYmTraceRows()) rows.push_back(row);
  }
  return rows;
}

TEST(MenuTune, RunsOverTwoMinutesBeforeItRepeats) {
  // A repeat shows as a stretch of register rows equal to the opening ten seconds.
  auto rows = Trace("main-tune.sndh", 5, 140);
  ASSERT_GE(rows.size(), 130u * 50);
  const size_t window = 10 * 50;
  auto same = [&](size_t shift) {
    for (size_t i = 0; i < window; ++i)
      if (rows[i].registers != rows[shift + i].registers) return false;
    return true;
  };
  size_t firstRepeat = 0;
  for (size_t shift = 1; shift + window <= rows.size() && !firstRepeat; ++shift)
    if (same(shift)) firstRepeat = shift;
  ASSERT_NE(firstRepeat, 0u) << "the tune should come round again within 140 s";
  EXPECT_GE(firstRepeat, 120u * 50) << "repeats after " << firstRepeat / 50.0 << " s";
}

TEST(RequesterTune, DrumSamplesPlayThroughVoiceCFromTimerA) {
  auto rows = Trace("requester-tune.sndh", 1, 10);
  ASSERT_GE(rows.size(), 400u);
  // Timer A runs at 2,457,600 / 4 / 80 = 7,680 Hz: while a sample plays, 153 or 154 sample
  // writes fall in every 20 ms row, on top of the play routine's few; the samples move voice C's
  // level through its range.
  size_t sampleRows = 0;
  int loudestC = 0;
  for (const auto& row : rows) {
    EXPECT_LE(row.dataWrites, 154u + 40u) << "row " << row.tick;
    if (row.dataWrites >= 153) ++sampleRows;
    loudestC = std::max<int>(loudestC, row.peakLevel[2]);
  }
  EXPECT_GE(sampleRows, rows.size() / 4);
  EXPECT_GE(loudestC, 13);
}

}  // namespace
