// The tunes played by the engine: every sub-tune loads and sounds on all three voices, the menu
// tune runs over two minutes before it repeats, and the requester tune's drums come from timer A.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/player/player.h"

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

// What a row makes audible: registers of a silent or switched-off voice do not count.
std::vector<int> AudibleState(const engine::YmTraceRow& row) {
  const auto& r = row.registers;
  std::vector<int> state{r[7], r[8], r[9], r[10]};
  bool noise = false, envelope = false;
  for (int v = 0; v < 3; ++v) {
    bool sounding = r[8 + v] != 0;
    if (sounding && !(r[7] & (1 << v))) state.push_back(r[2 * v] | r[2 * v + 1] << 8);
    noise |= sounding && !(r[7] & (8 << v));
    envelope |= (r[8 + v] & 0x10) != 0;
  }
  if (noise) state.push_back(r[6]);
  if (envelope) state.insert(state.end(), {r[11], r[12], r[13]});
  state.push_back(static_cast<int>(row.envelopeShapeWrites));
  return state;
}

TEST(MenuTune, RunsOverTwoMinutesBeforeItRepeats) {
  // A repeat shows as a stretch of rows that sound like the opening ten seconds.
  auto rows = Trace("main-tune.sndh", 5, 150);
  ASSERT_GE(rows.size(), 145u * 50);
  std::vector<std::vector<int>> heard;
  for (const auto& row : rows) heard.push_back(AudibleState(row));
  const size_t window = 10 * 50;
  auto same = [&](size_t shift) {
    return std::equal(heard.begin(), heard.begin() + window, heard.begin() + shift);
  };
  size_t firstRepeat = 0;
  for (size_t shift = 1; shift + window <= heard.size() && !firstRepeat; ++shift)
    if (same(shift)) firstRepeat = shift;
  ASSERT_NE(firstRepeat, 0u) << "the tune should come round again within 150 s";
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
