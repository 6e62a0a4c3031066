#include <gtest/gtest.h>

#include "app/tests/program_run.h"
#include "assets/embedded.h"
#include "menu/level_meters.h"
#include "menu/scroll_lines.h"
#include "platform/platform.h"
#include "tests/support/music_double.h"

namespace {

using namespace test_support;

using platform::headless::kFirstChosenWindow;
using platform::headless::ScreenRecord;
using platform::headless::WindowRecord;

constexpr uint32_t kBorderlessCentred = platform::kWindowBorderless | platform::kWindowCentred;

void ExpectWindow(const WindowRecord& w, int x, int y, int width, int height) {
  EXPECT_EQ(w.x, x);
  EXPECT_EQ(w.y, y);
  EXPECT_EQ(w.width, width);
  EXPECT_EQ(w.height, height);
  EXPECT_EQ(w.flags, kBorderlessCentred);
  EXPECT_EQ(w.title, u"");
  EXPECT_TRUE(w.topmost);
}

bool AllBlack(const platform::Surface& frame) {
  for (uint32_t p : frame.pixels) {
    if (p != 0) return false;
  }
  return true;
}

using Spine = ProgramRun;

TEST_F(Spine, F1OpensTheMenuInASecondCentredWindow) {
  display.PressKey(platform::kKeyF1, 3);
  display.HoldKey(platform::kKeyEscape, 6);
  bool firstFlipBlack = false;
  onFlip = [&](int flip, const platform::Surface& frame) {
    if (flip == 1) firstFlipBlack = frame.width == 544 && frame.height == 320 && AllBlack(frame);
  };
  EXPECT_EQ(Run(), 0);

  ASSERT_EQ(display.Windows().size(), 2u);
  const WindowRecord& launch = display.Windows()[0];
  const WindowRecord& menu = display.Windows()[1];
  EXPECT_EQ(launch.number, 1);
  ExpectWindow(launch, 240, 224, 544, 320);
  EXPECT_GE(menu.number, kFirstChosenWindow);
  ExpectWindow(menu, 192, 144, 640, 480);
  EXPECT_EQ(display.CloseOrder(), (std::vector<int>{1, menu.number}));

  ASSERT_EQ(display.ScreensOpened().size(), 2u);
  const ScreenRecord& menuScreen = display.ScreensOpened()[1];
  EXPECT_FALSE(menuScreen.fullScreen);
  EXPECT_EQ(menuScreen.window, menu.number);
  EXPECT_EQ(menuScreen.width, 640);
  EXPECT_EQ(menuScreen.frameRate, 0);

  EXPECT_TRUE(firstFlipBlack);
  EXPECT_TRUE(display.PointerHidden());
  EXPECT_EQ(menuFlips, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(pollsAtLastFlip - pollsAtFirstMenuFlip, 2);  // one event per windowed menu frame
  EXPECT_TRUE(display.ShutDownDone());
}

TEST_F(Spine, F2OpensFullScreenAtTheDesktopDepthAndShutdownRestoresTheDesktop) {
  display.SetDesktop({1280, 1024, 16});
  display.PressKey(platform::kKeyF2, 2);
  display.HoldKey(platform::kKeyEscape, 5);
  int menuFrameRate = -1;
  onFlip = [&](int, const platform::Surface&) { menuFrameRate = display.Screen().frameRate; };
  EXPECT_EQ(Run(), 0);

  EXPECT_EQ(display.Windows().size(), 1u);
  ASSERT_EQ(display.ScreensOpened().size(), 2u);
  const ScreenRecord& full = display.ScreensOpened()[1];
  EXPECT_TRUE(full.fullScreen);
  EXPECT_EQ(full.width, 640);
  EXPECT_EQ(full.height, 480);
  EXPECT_EQ(full.depth, 16);
  EXPECT_EQ(menuFrameRate, 60);
  EXPECT_EQ(menuFlips, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(pollsAtLastFlip, pollsAtFirstMenuFlip);  // the flip services messages itself
  EXPECT_EQ(display.CurrentDesktop().width, 1280);
  EXPECT_EQ(display.CurrentDesktop().height, 1024);
}

TEST_F(Spine, TunesStartAfterTheirWindowsWithTheirLengthsAndSubTunes) {
  display.PressKey(platform::kKeyF1, 2);
  display.HoldKey(platform::kKeyEscape, 3);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(TuneCalls(), (std::vector<std::string>{"start", "stop", "start"}));
  EXPECT_EQ(music_double::startedTune, blockMainTune);
  EXPECT_EQ(music_double::startedSize, MainTuneLength());
  EXPECT_EQ(music_double::startedSubTune, 5);
}

// The main tune starts last in the menu's set-up: its display fully open (the engine binds its
// sound to the window in front), every sprite loaded and zoomed, the lines and meters set up, and
// no menu frame shown yet.
class MainTuneStart : public ProgramRun, public ::testing::WithParamInterface<int> {};

TEST_P(MainTuneStart, ComesLastInMenuSetUp) {
  const bool fullScreen = GetParam() == platform::kKeyF2;
  display.PressKey(GetParam(), 2);
  display.HoldKey(platform::kKeyEscape, 4);
  meterScale = 0;
  for (ScrollLine& line : scrollLines) line = {};
  struct Seen {
    platform::headless::ScreenRecord screen;
    bool topmost = false;
    size_t menuFrames = 0;
    int spritesMade = 0;
    int barWidths[2] = {};
    float meterScale = 0;
    float lastLineSpeed = 0;
  } seen;
  int starts = 0;
  music_double::onCall = [&](const std::string& call) {
    if (call != "start" || ++starts != 2) return;
    seen = {display.Screen(),
            display.Windows().back().topmost,
            menuFlips.size(),
            platform::SpritesMade(),
            {platform::SpriteWidth(10), platform::SpriteWidth(11)},
            meterScale,
            scrollLines[9].speed};
  };
  int spritesAtFirstMenuFlip = -1;
  onFlip = [&](int, const platform::Surface& frame) {
    if (frame.width == 640 && spritesAtFirstMenuFlip < 0) {
      spritesAtFirstMenuFlip = platform::SpritesMade();
    }
  };
  EXPECT_EQ(Run(), 0);

  ASSERT_EQ(starts, 2);
  EXPECT_TRUE(seen.screen.open);
  EXPECT_EQ(seen.screen.fullScreen, fullScreen);
  EXPECT_EQ(seen.screen.width, 640);
  EXPECT_EQ(seen.screen.frameRate, fullScreen ? 60 : 0);
  EXPECT_TRUE(fullScreen || seen.topmost) << "the menu window is kept on top first";
  EXPECT_EQ(seen.menuFrames, 0u);
  EXPECT_EQ(seen.spritesMade, spritesAtFirstMenuFlip);
  EXPECT_EQ(seen.barWidths[0], 16);
  EXPECT_EQ(seen.barWidths[1], 10);
  EXPECT_NE(seen.meterScale, 0.0f);
  EXPECT_NE(seen.lastLineSpeed, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(BothDisplays, MainTuneStart,
                         ::testing::Values(platform::kKeyF1, platform::kKeyF2));

TEST_F(Spine, EscapeInTheRequesterQuitsWithoutAMenuDisplaySpriteOrTune) {
  display.PressKey(platform::kKeyEscape, 3);
  int spritesAtLastFlip = -1;
  onFlip = [&](int, const platform::Surface&) { spritesAtLastFlip = platform::SpritesMade(); };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(display.FlipCount(), 3);
  EXPECT_EQ(display.Windows().size(), 1u);
  EXPECT_EQ(display.ScreensOpened().size(), 1u);
  EXPECT_TRUE(menuFlips.empty());
  EXPECT_EQ(platform::SpritesMade(), spritesAtLastFlip);
  EXPECT_EQ(TuneCalls(), (std::vector<std::string>{"start", "stop"}));
}

TEST_F(Spine, EscapeHeldWhileTheMenuOpensStillShowsOneMenuFrame) {
  display.PressKey(platform::kKeyF1, 2);
  display.HoldKey(platform::kKeyEscape, 2);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(menuFlips, (std::vector<int>{3}));
}

TEST_F(Spine, CloseRequestsChangeNothing) {
  display.PressKey(platform::kKeyF1, 4);
  display.HoldKey(platform::kKeyEscape, 10);
  int menuWindow = 0;
  onFlip = [&](int flip, const platform::Surface&) {
    if (flip == 2) display.RequestClose(1);
    if (flip == 5) {
      menuWindow = display.Windows().back().number;
      display.RequestClose(menuWindow);
    }
  };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(display.FlipCount(), 10);
  EXPECT_EQ(menuFlips.size(), 6u);
  EXPECT_EQ(display.CloseOrder(), (std::vector<int>{1, menuWindow}));
}

}  // namespace
