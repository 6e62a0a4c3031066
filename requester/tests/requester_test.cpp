#include "requester/requester.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/platform.h"
#include "requester/tests/glyph_sheet_fixture.h"
#include "requester/wave_text.h"
#include "tests/support/headless_screen.h"
#include "tests/support/music_double.h"

namespace {

using namespace test_support;

using platform::kKeyEscape;
using platform::kKeyF1;
using platform::kKeyF2;

const uint8_t kTune[4] = {1, 2, 3, 4};

class RequesterTest : public test_support::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    launchWidth = 544;
    music_double::Reset();
    sheet_ = test_support::Sheet();
    first_ = test_support::Display().FlipCount() + 1;
  }
  void TearDown() override { test_support::Display().RecordFrames(false); }

  DisplayMode Run() {
    return RunRequester(u"TORVEX CD 153", u"REMAKE BY BELMOT", std::u16string(15, u' '),
                        u"F1 WINDOWED", u"F2 FULLSCREEN", u"", kTune, 4, 1, sheet_.data());
  }
  // The key reads as down at the poll after the requester's n-th frame.
  void PressAfterFrame(int scanCode, int n) {
    test_support::Display().PressKey(scanCode, first_ + n - 1);
  }
  int FramesShown() const { return test_support::Display().FlipCount() - first_ + 1; }

  std::vector<uint8_t> sheet_;
  int first_ = 0;
};

TEST_F(RequesterTest, KeysChooseWithF1OverF2OverEscape) {
  const struct {
    std::vector<int> keys;
    DisplayMode choice;
  } cases[] = {{{kKeyF1}, Windowed},
               {{kKeyF2}, FullScreen},
               {{kKeyEscape}, Quit},
               {{kKeyF1, kKeyF2}, Windowed},
               {{kKeyF2, kKeyEscape}, FullScreen},
               {{kKeyF1, kKeyF2, kKeyEscape}, Windowed}};
  for (const auto& c : cases) {
    if (!test_support::Display().Screen().open) SetUp();  // the last run closed them
    for (int key : c.keys) PressAfterFrame(key, 3);
    EXPECT_EQ(Run(), c.choice) << c.keys.size() << " keys";
    EXPECT_EQ(FramesShown(), 3);
  }
}

TEST_F(RequesterTest, F1IsIgnoredWhileAnotherWindowIsActiveButEscapeIsNot) {
  test_support::Display().SetWindowActive(false);
  PressAfterFrame(kKeyF1, 2);
  PressAfterFrame(kKeyF2, 3);
  PressAfterFrame(kKeyEscape, 5);
  EXPECT_EQ(Run(), Quit);
  EXPECT_EQ(FramesShown(), 5);
}

TEST_F(RequesterTest, StartsTheTuneLastInSetUpAndStopsItBeforeClosing) {
  struct Seen {
    int flips;
    int spritesMade;
    int32_t phase;
    bool screenOpen;
    bool windowOpen;
  };
  std::map<std::string, Seen> firstSeen;  // the state at the first call of each kind
  music_double::onCall = [&](const std::string& call) {
    const auto& display = test_support::Display();
    firstSeen.try_emplace(
        call, Seen{display.FlipCount(), platform::SpritesMade(), wavePhase, display.Screen().open,
                   display.OpenWindowNumbered(1) != nullptr});
  };
  wavePhase = 1;
  PressAfterFrame(kKeyEscape, 2);
  Run();
  EXPECT_EQ(music_double::startedTune, kTune);
  EXPECT_EQ(music_double::startedSize, 4);
  EXPECT_EQ(music_double::startedSubTune, 1);
  const std::vector<std::string> frame = {"level 0", "level 1", "level 2"};
  std::vector<std::string> expected = {"start"};
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
  expected.push_back("stop");
  EXPECT_EQ(music_double::calls, expected);

  // Last in set-up: every sprite exists by then (none is made between the start and the first
  // frame's level read), the phase is reset, and no frame has been shown.
  const Seen& start = firstSeen.at("start");
  EXPECT_EQ(start.spritesMade, firstSeen.at("level 0").spritesMade);
  EXPECT_EQ(start.phase, 0);
  EXPECT_EQ(start.flips, first_ - 1);
  EXPECT_TRUE(start.screenOpen && start.windowOpen);
  const Seen& stop = firstSeen.at("stop");
  EXPECT_TRUE(stop.screenOpen && stop.windowOpen);
  EXPECT_FALSE(test_support::Display().Screen().open);
  EXPECT_EQ(test_support::Display().OpenWindowNumbered(1), nullptr);
  EXPECT_FALSE(platform::SpriteExists(300));
}

TEST_F(RequesterTest, FirstFrameShowsTheTitleAndOnlyTheNewestColumn) {
  test_support::Display().RecordFrames(true);
  PressAfterFrame(kKeyEscape, 4);
  Run();
  const auto& frames = test_support::Display().Frames();
  ASSERT_GE(frames.size(), 4u);
  const platform::Surface& first = frames[frames.size() - 4];
  EXPECT_EQ(test_support::Find(first, u'T' - 32), (test_support::Where{168, 32}));
  // Left of the newest column the band holds nothing but the raster lines and line 3, whose
  // fifteen spaces show the fixture's coloured blank glyph.
  const uint32_t space = test_support::FrameColour(test_support::GlyphColour(0));
  for (int y = 97; y < 223; ++y) {
    for (int x = 16; x < 514; ++x) {
      const uint32_t p = first.Row(y)[x];
      ASSERT_TRUE(p == 0 || p == space) << x << "," << y;
    }
  }
  EXPECT_EQ(wavePhase, -272 * 4);
}

TEST_F(RequesterTest, RasterLinesScrollEightPixelsPerFrameInOppositeWays) {
  test_support::Display().RecordFrames(true);
  PressAfterFrame(kKeyEscape, 2);
  Run();
  const auto& frames = test_support::Display().Frames();
  const platform::Surface& a = frames[frames.size() - 2];
  const platform::Surface& b = frames[frames.size() - 1];
  for (int x = 0; x + 8 < 544; ++x) {
    ASSERT_EQ(b.Row(96)[x], a.Row(96)[x + 8]) << x;
    ASSERT_EQ(b.Row(224)[x + 8], a.Row(224)[x]) << x;
  }
  EXPECT_EQ(a.Row(96)[0], a.Row(224)[0]);
}

}  // namespace
