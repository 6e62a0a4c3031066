// The playback thread's bookkeeping, run on the host: level stamps, the stream clock, the gain.
#include <gtest/gtest.h>

#include <vector>

#include "engine/dll/level_ring.h"
#include "engine/dll/output_gain.h"
#include "engine/dll/stream_clock.h"

namespace {

using osme::Levels;

TEST(LevelRing, GivesTheLatestLevelsStampedAtOrBeforeTheFrame) {
  osme::LevelRing ring;
  Levels out{};
  EXPECT_FALSE(ring.At(1000, out)) << "nothing stamped yet";
  ring.Push(256, {1, 2, 3});
  ring.Push(512, {4, 5, 6});
  ring.Push(768, {7, 8, 9});
  struct Case {
    uint64_t frame;
    bool found;
    Levels levels;
  };
  for (const Case& c :
       {Case{0, false, {}}, Case{255, false, {}}, Case{256, true, {1, 2, 3}},
        Case{600, true, {4, 5, 6}}, Case{768, true, {7, 8, 9}}, Case{99999, true, {7, 8, 9}}}) {
    out = {};
    EXPECT_EQ(ring.At(c.frame, out), c.found) << c.frame;
    if (c.found) {
      EXPECT_EQ(out, c.levels) << c.frame;
    }
  }
}

TEST(LevelRing, AFullRingDropsTheOldestStamps) {
  osme::LevelRing ring;
  for (uint64_t i = 1; i <= 1000; ++i) ring.Push(i * 10, {static_cast<uint8_t>(i % 16), 0, 0});
  Levels out{};
  EXPECT_FALSE(ring.At(10, out)) << "the first stamp should be gone";
  ASSERT_TRUE(ring.At(10000, out));
  EXPECT_EQ(out[0], 1000 % 16);
  ring.Clear();
  EXPECT_FALSE(ring.At(10000, out));
}

TEST(StreamClock, KeepsTheLeadQueuedAcrossBufferLaps) {
  osme::StreamClock clock(1000, 300);
  EXPECT_EQ(clock.FramesToWrite(), 300u);
  clock.NoteWritten(300);
  struct Step {
    uint32_t cursor;
    uint64_t played;
    uint32_t toWrite;
  };
  // Each step: the cursor read, then whatever is due is written.
  for (const Step& s : {Step{100, 100, 100}, Step{100, 100, 0}, Step{350, 350, 250},
                        Step{600, 600, 250}, Step{850, 850, 250}, Step{50, 1050, 200}}) {
    clock.NotePlayCursor(s.cursor);
    EXPECT_EQ(clock.played(), s.played) << s.cursor;
    const uint32_t due = clock.FramesToWrite();
    EXPECT_EQ(due, s.toWrite) << s.cursor;
    clock.NoteWritten(due);
    EXPECT_EQ(clock.queued(), 300u);
    EXPECT_EQ(clock.writeOffset(), (clock.played() + 300) % 1000);
  }
  EXPECT_EQ(clock.underruns(), 0u);
}

TEST(StreamClock, AnUnderrunMovesTheWritePositionToThePlayPosition) {
  osme::StreamClock clock(1000, 300);
  clock.NoteWritten(clock.FramesToWrite());
  clock.NotePlayCursor(500);  // the card played past the 300 written frames
  EXPECT_EQ(clock.FramesToWrite(), 300u);
  EXPECT_EQ(clock.underruns(), 1u);
  EXPECT_EQ(clock.written(), 500u);
  EXPECT_EQ(clock.writeOffset(), 500u);
}

std::vector<int16_t> Rendered(osme::OutputGain& gain, size_t frames, int16_t value) {
  std::vector<int16_t> samples(2 * frames, value);
  gain.Apply(samples.data(), frames);
  return samples;
}

TEST(OutputGain, ScalesByVolumePercentClamped) {
  struct Case {
    int32_t percent;
    int16_t out;
    int32_t reported;
  };
  for (const Case& c : {Case{100, -20000, 100}, Case{50, -10000, 50}, Case{30, -6000, 30},
                        Case{1, -200, 1}, Case{0, 0, 0}, Case{150, -20000, 100}, Case{-5, 0, 0}}) {
    osme::OutputGain gain;
    gain.SetVolume(c.percent);
    EXPECT_EQ(gain.percent(), c.reported) << c.percent;
    EXPECT_EQ(Rendered(gain, 3, -20000), std::vector<int16_t>(6, c.out)) << c.percent;
  }
}

TEST(OutputGain, FadesLinearlyToSilenceAndAVolumeEndsIt) {
  osme::OutputGain gain;
  gain.FadeOut(4);
  const std::vector<int16_t> faded = Rendered(gain, 6, 16000);
  EXPECT_EQ(faded,
            (std::vector<int16_t>{16000, 16000, 12000, 12000, 8000, 8000, 4000, 4000, 0, 0, 0, 0}));
  EXPECT_EQ(gain.percent(), 0);
  EXPECT_EQ(Rendered(gain, 1, 16000), std::vector<int16_t>(2, 0)) << "silence holds";
  gain.SetVolume(100);
  EXPECT_EQ(Rendered(gain, 1, 16000), std::vector<int16_t>(2, 16000));
  gain.FadeOut(0);
  EXPECT_EQ(Rendered(gain, 1, 16000), std::vector<int16_t>(2, 0)) << "a fade of no time";
}

}  // namespace
