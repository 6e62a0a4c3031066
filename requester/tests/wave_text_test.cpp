#include "requester/wave_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "common/program_wide.h"
#include "requester/tests/glyph_sheet_fixture.h"
#include "tests/support/headless_screen.h"

namespace {

using namespace test_support;

int Glyph(char16_t code) {
  return code - 32;
}

class WaveTextTest : public test_support::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    launchWidth = 544;
    sheet_ = test_support::Sheet();
    CutGlyphSheet(sheet_.data());
    wavePhase = 0;
  }

  const platform::Surface& Draw(const std::u16string& text, int32_t y) {
    platform::ClearScreen(platform::kBlack);
    DrawWaveText(text, y, 44);
    return Flip();
  }

  std::vector<uint8_t> sheet_;
};

TEST_F(WaveTextTest, CuttingLeavesTheBackBufferBlackAndKeysGlyphsOnBlack) {
  const platform::Surface& cut = Flip();
  EXPECT_TRUE(std::all_of(cut.pixels.begin(), cut.pixels.end(), [](uint32_t p) { return !p; }));
  EXPECT_TRUE(platform::SpriteExists(100));
  platform::ClearScreen(platform::Rgb(255, 255, 255));
  platform::DrawKeyedSprite(59, 0, 0);
  const platform::Surface& frame = Flip();
  EXPECT_EQ(frame.Row(0)[0], test_support::FrameColour(test_support::GlyphColour(59)));
  EXPECT_EQ(frame.Row(15)[15], 0xFFFFFFu);  // the cell's black corner is left out
  EXPECT_EQ(frame.Row(16)[0], 0xFFFFFFu);
}

TEST_F(WaveTextTest, FirstGlyphOfTheTitleSitsAt168_32WhenThePhaseIsZero) {
  EXPECT_EQ(Find(Draw(u"TORVEX CD 153", 32), Glyph(u'T')), (Where{168, 32}));
  EXPECT_EQ(wavePhase, -52);
}

// For a call starting at phase P the line sways as one piece by 8 sin(P / 44) and glyph k
// rides 8 sin((8k - P) / 44) around y.
TEST_F(WaveTextTest, GlyphsFollowTheSwayAndTheWave) {
  const std::u16string text = u"TORVEXCD";
  for (int32_t start : {0, -272, -4000, 123456}) {
    wavePhase = start;
    const platform::Surface& frame = Draw(text, 140);
    const double sway = static_cast<float>(8.0 * std::sin(start / 44.0));
    for (int k = 0; k < 8; ++k) {
      const double wave = static_cast<float>(8.0 * std::sin((8.0 * k - start) / 44.0));
      const Where want{static_cast<int>(std::nearbyint(sway + 272 - 64 + 16 * k)),
                       static_cast<int>(std::nearbyint(140 + wave))};
      EXPECT_EQ(Find(frame, Glyph(text[k])), want) << "phase " << start << " glyph " << k;
    }
    EXPECT_EQ(wavePhase, start - 32);
  }
}

// Phases whose sway comes out exactly halfway; the first glyph's wave is then the negated half.
TEST_F(WaveTextTest, HalfwayOffsetsRoundToEven) {
  const struct {
    int32_t phase;
    float sway;
    Where at;
  } cases[] = {{-17010469, 2.5f, {266, 98}},
               {-16737016, -3.5f, {260, 104}},
               {-2082193, 5.5f, {270, 94}},
               {-12445365, 6.5f, {270, 94}}};
  for (const auto& c : cases) {
    ASSERT_EQ(static_cast<float>(8.0 * std::sin(c.phase / 44.0)), c.sway) << c.phase;
    wavePhase = c.phase;
    EXPECT_EQ(Find(Draw(u"T", 100), Glyph(u'T')), c.at) << c.phase;
  }
}

TEST_F(WaveTextTest, SixRequesterLinesLowerThePhaseBy272PerFrame) {
  const std::u16string lines[6] = {u"TORVEX CD 153", u"REMAKE BY BELMOT", std::u16string(15, u' '),
                                   u"F1 WINDOWED",   u"F2 FULLSCREEN",    u""};
  const int32_t y[6] = {32, 64, 140, 250, 280, 300};
  for (int frame = 1; frame <= 3; ++frame) {
    for (int line = 0; line < 6; ++line) DrawWaveText(lines[line], y[line], 44);
    EXPECT_EQ(wavePhase, -272 * frame);
  }
}

TEST_F(WaveTextTest, PhaseWrapsFromTheMostNegativeValue) {
  wavePhase = INT32_MIN + 8;
  const platform::Surface& frame = Draw(u"TORV", 64);
  EXPECT_EQ(wavePhase, INT32_MAX - 7);
  const int sway = static_cast<int>(std::nearbyint(
      static_cast<float>(8.0 * std::sin(static_cast<double>(INT32_MIN + 8) / 44.0))));
  EXPECT_EQ(Find(frame, Glyph(u'T')).x, 272 - 32 + sway);
  EXPECT_EQ(Find(frame, Glyph(u'V')).x, 272 - 32 + 48 + sway);
}

TEST_F(WaveTextTest, EmptyLineDrawsNothingAndKeepsThePhase) {
  wavePhase = -1000;
  const platform::Surface& frame = Draw(u"", 32);
  EXPECT_TRUE(std::all_of(frame.pixels.begin(), frame.pixels.end(), [](uint32_t p) { return !p; }));
  EXPECT_EQ(wavePhase, -1000);
}

TEST_F(WaveTextTest, CodesOutsideTheSheetDrawTheBlankGlyphInTheirPlace) {
  // The fixture's space cell is coloured, so the blank glyph shows where it is drawn.
  for (char16_t code : {u'\x01', u'\x1F', u'\x5C', u'a', u'\xFFFF'}) {
    const std::u16string text{u'T', code, u'V'};
    const platform::Surface& frame = Draw(text, 200);
    const int tx = Find(frame, Glyph(u'T')).x;
    EXPECT_EQ(Find(frame, 0).x, tx + 16) << static_cast<int>(code);
    EXPECT_EQ(Find(frame, Glyph(u'V')).x, tx + 32) << static_cast<int>(code);
  }
}

TEST_F(WaveTextTest, LineWiderThanTheScreenIsClipped) {
  const std::u16string text(40, u'A');
  const platform::Surface& frame = Draw(text, 100);
  EXPECT_EQ(Find(frame, Glyph(u'A')).x, 0);
  EXPECT_EQ(wavePhase, -160);
}

}  // namespace
