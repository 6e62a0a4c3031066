#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include "platform/core/pixel.h"
#include "platform/platform.h"
#include "platform/tests/layer_fixture.h"

namespace platform {
namespace {

using namespace test_support;

constexpr uint32_t kCentredBorderless = kWindowBorderless | kWindowCentred;

using Headless = StartedLayer;

TEST_F(Headless, WindowsAreCentredAndClampedAtZero) {
  struct Case {
    headless::DisplayModeInfo desktop;
    int w, h, x, y;
  };
  const std::vector<Case> cases{
      {{1024, 768, 32}, 544, 320, 240, 224}, {{1024, 768, 32}, 640, 480, 192, 144},
      {{1023, 767, 32}, 640, 480, 191, 143},  // halving truncates
      {{600, 400, 32}, 640, 480, 0, 0},      {{800, 400, 16}, 640, 480, 80, 0},
  };
  for (const Case& c : cases) {
    display.SetDesktop(c.desktop);
    const int n = OpenWindow(kAnyWindow, 0, 0, c.w, c.h, u"", kCentredBorderless);
    const headless::WindowRecord* w = display.OpenWindowNumbered(n);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::pair(w->x, w->y), std::pair(c.x, c.y))
        << c.desktop.width << "x" << c.desktop.height;
    EXPECT_EQ(std::pair(w->width, w->height), std::pair(c.w, c.h));
  }
  const int plain = OpenWindow(9, 30, 40, 10, 10, u"x", 0);
  EXPECT_EQ(display.OpenWindowNumbered(plain)->x, 30);
  EXPECT_EQ(display.OpenWindowNumbered(plain)->y, 40);
}

TEST_F(Headless, WindowListKeepsNumbersFlagsStackingAndCloseOrder) {
  EXPECT_EQ(OpenWindow(1, 0, 0, 544, 320, u"", kCentredBorderless), 1);
  KeepWindowOnTop(1);
  const int chosen = OpenWindow(kAnyWindow, 0, 0, 640, 480, u"", kCentredBorderless);
  const int chosen2 = OpenWindow(kAnyWindow, 0, 0, 8, 8, u"t", 0);
  EXPECT_GE(chosen, headless::kFirstChosenWindow);
  EXPECT_NE(chosen2, chosen);
  EXPECT_EQ(OpenWindow(0, 0, 0, 8, 8, u"", 0), 0);  // numbers start at 1
  HidePointer();

  const auto& all = display.Windows();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_TRUE(all[0].topmost);
  EXPECT_FALSE(all[1].topmost);
  EXPECT_TRUE(all[0].visible && all[1].visible);
  EXPECT_EQ(all[1].flags, kCentredBorderless);
  EXPECT_EQ(all[2].title, u"t");
  EXPECT_TRUE(display.PointerHidden());

  CloseWindow(1);
  OpenWindow(chosen2, 0, 0, 4, 4, u"", 0);  // the number's old window makes way
  CloseWindow(12345);                       // not open: nothing happens
  EXPECT_EQ(display.CloseOrder(), (std::vector<int>{1, chosen2}));
  EXPECT_FALSE(display.Windows()[0].open);
  EXPECT_EQ(display.OpenWindowNumbered(1), nullptr);
  ShutDown();
  EXPECT_EQ(display.CloseOrder(), (std::vector<int>{1, chosen2, chosen, chosen2}));
}

TEST_F(Headless, CloseRequestIsAnEventThatChangesNothing) {
  OpenWindow(1, 0, 0, 64, 32, u"", kCentredBorderless);
  OpenWindowedScreen(1, 0, 0, 64, 32);
  CreateSprite(0, 1, 1);
  EXPECT_EQ(PollWindowEvent(), kNoEvent);
  display.RequestClose(1);
  EXPECT_EQ(PollWindowEvent(), kEventCloseRequest);
  EXPECT_EQ(PollWindowEvent(), kNoEvent);
  EXPECT_NE(display.OpenWindowNumbered(1), nullptr);
  EXPECT_TRUE(display.Screen().open);
  EXPECT_TRUE(SpriteExists(0));
  EXPECT_TRUE(display.CloseOrder().empty());
  EXPECT_EQ(display.EventPolls(), 3);
}

TEST_F(Headless, ScriptedKeysFollowTheFlipsAndTheActiveWindow) {
  OpenWindow(1, 0, 0, 8, 8, u"", kCentredBorderless);
  OpenWindowedScreen(1, 0, 0, 8, 8);
  display.PressKey(kKeyF2, 2);
  display.HoldKey(kKeyEscape, 3, 4);
  display.HoldKey(kKeyF1, 4);
  display.SetWindowActive(false);
  std::string seen;
  for (int flip = 0; flip <= 5; ++flip) {
    if (flip == 4) display.SetWindowActive(true);
    PollKeyboard();
    seen += std::to_string(flip) + ":";
    if (KeyDown(kKeyF1)) seen += "F1";
    if (KeyDown(kKeyF2)) seen += "F2";
    if (KeyDown(kKeyEscape)) seen += "Esc";
    if (AsyncEscapeState() != 0) seen += "async";
    seen += " ";
    FlipBuffers();
  }
  // While inactive (flips 0 to 3) the poll sees nothing, but the asynchronous Escape is seen.
  EXPECT_EQ(seen, "0: 1: 2: 3:async 4:F1Escasync 5:F1 ");
  EXPECT_EQ(AsyncEscapeState(), 0);
  EXPECT_EQ(display.KeyboardPolls(), 6);
}

TEST_F(Headless, FramesAreRecordedOnRequestAndTheHookSeesEveryFlip) {
  OpenWindow(1, 0, 0, 4, 2, u"", kCentredBorderless);
  OpenWindowedScreen(1, 0, 0, 4, 2);
  std::vector<std::pair<int, uint32_t>> hooked;
  display.SetFlipHook(
      [&](int flip, const Surface& frame) { hooked.emplace_back(flip, frame.pixels[0]); });
  ClearScreen(Rgb(1, 0, 0));
  FlipBuffers();
  display.RecordFrames(true);
  ClearScreen(Rgb(2, 0, 0));
  FlipBuffers();
  ClearScreen(Rgb(3, 0, 0));
  FlipBuffers();
  ClearScreen(Rgb(4, 0, 0));  // drawn, not flipped

  ASSERT_EQ(display.Frames().size(), 2u);
  EXPECT_EQ(display.Frames()[0].pixels[0], Pixel(2, 0, 0));
  EXPECT_EQ(display.Frames()[1].pixels[0], Pixel(3, 0, 0));
  EXPECT_EQ(display.Frames()[1].width, 4);
  EXPECT_EQ(display.LastFrame().pixels[0], Pixel(3, 0, 0));
  EXPECT_EQ(hooked, (std::vector<std::pair<int, uint32_t>>{
                        {1, Pixel(1, 0, 0)}, {2, Pixel(2, 0, 0)}, {3, Pixel(3, 0, 0)}}));
  EXPECT_EQ(display.FlipCount(), 3);
}

TEST_F(Headless, FullScreenChangesTheDesktopModeUntilTheScreenCloses) {
  EXPECT_EQ(ExamineDesktops(), 1);
  EXPECT_EQ(DesktopDepth(0), 32);
  ASSERT_NE(OpenFullScreen(640, 480, DesktopDepth(0), u""), 0);
  SetFrameRate(60);
  EXPECT_TRUE(display.Screen().fullScreen);
  EXPECT_EQ(display.Screen().frameRate, 60);
  EXPECT_EQ(display.CurrentDesktop().width, 640);
  CloseScreen();
  EXPECT_EQ(display.CurrentDesktop().width, 1024);
  OpenWindow(1, 0, 0, 544, 320, u"", kCentredBorderless);
  OpenWindowedScreen(1, 0, 0, 544, 320);
  ASSERT_EQ(display.ScreensOpened().size(), 2u);
  EXPECT_TRUE(display.ScreensOpened()[0].fullScreen);
  EXPECT_EQ(display.ScreensOpened()[1].window, 1);

  OpenFullScreen(640, 480, 32, u"");
  ShutDown();
  EXPECT_EQ(display.CurrentDesktop().height, 768);
  EXPECT_FALSE(display.Screen().open);
}

}  // namespace
}  // namespace platform
