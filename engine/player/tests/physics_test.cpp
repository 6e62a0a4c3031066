// Physical results of tunes written for the purpose, measured from the rendered audio or the
// YM register trace: replay rates, MFP timer rates, DMA sound pitch, a timer-driven digi's
// level, and the TOS environment init sees.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/player/player.h"
#include "engine/player/tests/test_support.h"

namespace engine {
namespace {

using namespace test_support;

constexpr double kVblHz = 8021247.0 / 160256.0;

std::vector<YmTraceRow> TraceRows(Player& player, const std::string& tune, double seconds,
                                  int subTune = 1) {
  player.EnableYmTrace();
  const std::vector<uint8_t> bytes = TestTune(tune);
  EXPECT_EQ(player.Load(bytes.data(), bytes.size(), subTune), kOk);
  std::vector<YmTraceRow> rows;
  std::vector<int16_t> block(2 * 4410);
  for (int i = 0; i < int(seconds * 10); ++i) {
    player.Render(block.data(), 4410);
    for (const YmTraceRow& row : player.TakeYmTraceRows()) rows.push_back(row);
  }
  return rows;
}

struct ReplayCase {
  const char* tune;
  const char* tag;
  double hz;
  int writesPerRow;  // every 20 ms row holds this many play calls; 0 when the rate is not a
                     // multiple
};

TEST(ReplayRate, PlayCallsPerSecondMatchTheTag) {
  const ReplayCase cases[] = {
      {"replay_1", "TC50", 50, 1},   {"replay_2", "TC200", 200, 4}, {"replay_3", "!V50", kVblHz, 0},
      {"replay_4", "no tag", 50, 1}, {"replay_5", "TA120", 120, 0}, {"replay_6", "TD100", 100, 2},
  };
  for (const ReplayCase& c : cases) {
    SCOPED_TRACE(c.tag);
    const double seconds = 60;
    Player player;
    const std::vector<YmTraceRow> rows = TraceRows(player, c.tune, seconds);
    ASSERT_GE(rows.size(), size_t(seconds * 50 - 10));
    uint64_t calls = 0;
    for (const YmTraceRow& row : rows) {
      calls += row.envelopeShapeWrites;
      if (c.writesPerRow > 0) {
        ASSERT_EQ(row.envelopeShapeWrites, uint32_t(c.writesPerRow)) << "row " << row.tick;
      }
    }
    const double measured = double(calls) / (double(rows.size()) / 50);
    EXPECT_NEAR(measured, c.hz, 1.0 / (double(rows.size()) / 50)) << calls << " calls";
  }
}

struct TimerCase {
  uint16_t timer, control, data;
  uint32_t prescale;
};

TEST(MfpTimerRate, VolumeToggleFollowsCrystalOverPrescaleAndData) {
  const TimerCase cases[] = {{0, 1, 246, 4}, {0, 2, 123, 10}, {1, 3, 77, 16}, {1, 4, 41, 50},
                             {2, 5, 24, 64}, {3, 6, 12, 100}, {3, 7, 8, 200}};
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "timer "
                 << "ABCD"[c.timer] << " prescale " << c.prescale << " data " << c.data);
    std::vector<uint8_t> tune = TestTune("timer_digi");
    SetParameters(tune, {c.timer, c.control, c.data, 0x3F});
    Player player;
    ASSERT_EQ(player.Load(tune.data(), tune.size(), 1), kOk);
    const std::vector<int16_t> audio = Render(player, 3);
    // One timeout flips the volume: the square wave's period is two timeouts.
    const double expected = 2457600.0 / c.prescale / c.data / 2;
    EXPECT_NEAR(ToneHz({audio, 44100, 0.5}), expected, expected * 5e-4);
  }
}

TEST(MfpTimerRate, DigiOnAVoiceWithToneRegistersZeroPlaysAtFullLevel) {
  double rms[2];
  for (uint16_t mixer : {uint16_t(0x3F), uint16_t(0x3E)}) {  // voice A's tone off, then on
    std::vector<uint8_t> tune = TestTune("timer_digi");
    SetParameters(tune, {0, 2, 123, mixer});
    Player player;
    ASSERT_EQ(player.Load(tune.data(), tune.size(), 1), kOk);
    const std::vector<int16_t> audio = Render(player, 2);
    rms[mixer & 1] = RmsDbfs({audio, 44100, 0.5});
    EXPECT_NEAR(ToneHz({audio, 44100, 0.5}), 999.02, 1.0);
  }
  EXPECT_GT(rms[1], -30);
  EXPECT_NEAR(rms[0], rms[1], 0.5) << "tone period 0 must not halve the digi";
}

TEST(MfpTimerRate, TimerBCountsTheDisplayLinesOfEachFrame) {
  Player player;
  const std::vector<YmTraceRow> rows = TraceRows(player, "display_lines", 5);
  ASSERT_GT(rows.size(), 200u);
  uint64_t lines = 0;
  for (const YmTraceRow& row : rows) lines += row.dataWrites - row.envelopeShapeWrites;
  // 200 lines in each frame of 160,256 cycles.
  EXPECT_NEAR(double(lines) / (double(rows.size()) / 50), 200 * kVblHz, 200 * kVblHz * 0.01);
}

TEST(DmaSound, PitchAndFrameEndsFollowTheSampleRate) {
  const double rates[] = {6258, 12517, 25033, 50066};
  for (uint16_t code = 0; code < 4; ++code) {
    SCOPED_TRACE(rates[code]);
    std::vector<uint8_t> tune = TestTune("dma_tone");
    SetParameters(tune, {code});
    Player player;
    player.EnableYmTrace();
    ASSERT_EQ(player.Load(tune.data(), tune.size(), 1), kOk);
    const std::vector<int16_t> audio = Render(player, 2);
    const double expected = rates[code] / 32;  // a 32-sample frame, looped
    EXPECT_NEAR(ToneHz({audio, 44100, 0.5}), expected, expected * 1e-3);
    EXPECT_GT(RmsDbfs({audio, 44100, 0.5}), -30);
    const std::vector<YmTraceRow> rows = player.TakeYmTraceRows();
    uint64_t timerA = 0, gpip7 = 0;
    for (const YmTraceRow& row : rows) {
      gpip7 += row.envelopeShapeWrites;
      timerA += row.dataWrites - row.envelopeShapeWrites;
    }
    const double seconds = double(rows.size()) / 50;
    EXPECT_NEAR(double(timerA) / seconds, expected, expected * 0.01) << "timer A event count";
    EXPECT_NEAR(double(gpip7) / seconds, expected, expected * 0.01) << "GPIP 7 interrupts";
  }
}

// A probe tune's init leaves one bit per passed check in R11 (bits 0..7) and R12 (8..15);
// checks named "" are not used.
void ExpectProbePassed(const std::string& tune, const std::vector<std::string>& checks) {
  Player player;
  const std::vector<YmTraceRow> rows = TraceRows(player, tune, 0.1);
  ASSERT_FALSE(rows.empty());
  const unsigned passed = rows[0].registers[11] | rows[0].registers[12] << 8;
  for (size_t bit = 0; bit < checks.size(); ++bit) {
    if (checks[bit].empty()) continue;
    EXPECT_TRUE((passed >> bit) & 1) << checks[bit];
  }
}

TEST(TosEnvironment, InitFindsWhatTunesRelyOn) {
  ExpectProbePassed("tos_probe", {"_MCH is STE", "_SND has DMA", "Super(1) in supervisor",
                                  "Malloc and Mfree", "Setexc reads a vector",
                                  "Giaccess write and read", "_hz_200 at 200 Hz against the VBL",
                                  "OS header of TOS 1.62", "unknown call gives EINVFN", "Supexec",
                                  "Super from user mode and back", "Vsync waits one frame"});
}

TEST(AddressSpace, UnmappedAddressesRaiseBusErrors) {
  ExpectProbePassed("bus_probe",
                    {"RAM top", "ROM", "palette", "YM", "MFP", "DMA sound", "ACIA", "",
                     "above RAM faults", "blitter faults", "0xD00000 faults", "ROM write faults"});
}

TEST(SubTunes, ZeroAndUnknownNumbersPlayTheDefault) {
  const int cases[][2] = {{0, 2}, {1, 1}, {3, 3}, {4, 2}, {-1, 2}};
  for (const auto& [asked, played] : cases) {
    SCOPED_TRACE(asked);
    Player player;
    const std::vector<YmTraceRow> rows = TraceRows(player, "subtunes", 0.1, asked);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].registers[11], played) << "d0 given to init";
    EXPECT_EQ(player.Info().subTune, played);
    EXPECT_EQ(player.Info().subTuneCount, 3);
  }
}

TEST(ChannelLevels, AmplitudeSettingOrFifteenUnderEnvelopeWhateverTheMixer) {
  Player player;
  TraceRows(player, "subtunes", 0.1);
  EXPECT_EQ(player.ChannelLevel(0), 12);
  EXPECT_EQ(player.ChannelLevel(1), 15);
  EXPECT_EQ(player.ChannelLevel(2), 5);
  EXPECT_EQ(player.ChannelLevel(-3), 12);
  EXPECT_EQ(player.ChannelLevel(7), 5);
}

}  // namespace
}  // namespace engine
