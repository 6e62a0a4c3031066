#include <windows.h>

#include "platform/core/placement.h"
#include "platform/win32/display_settings.h"
#include "platform/win32/tests/backend_fixture.h"

namespace platform::win32 {
namespace {

using namespace test_support;

double Seconds() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

int RefreshHz() {
  int hz = PrimaryRefreshRate();
  return hz <= 1 ? 60 : hz;
}

// The time a run of flips takes once the first flip has set the pace.
double SecondsForFlips(Win32Backend& backend, const Surface& frame, int flips) {
  backend.Present(frame);
  double start = Seconds();
  for (int i = 0; i < flips; ++i) backend.Present(frame);
  return Seconds() - start;
}

using WindowedScreen = LaunchWindowTest;

TEST_F(WindowedScreen, FlipsNeverOutrunTheDisplayNorTheFrameRateLimit) {
  ASSERT_TRUE(shared->OpenWindowedScreen(1, 0, 0, 544, 320));
  Surface frame(544, 320);
  const int flips = 12;
  EXPECT_GE(SecondsForFlips(*shared, frame, flips), (flips - 1.0) / RefreshHz());

  shared->SetFrameRate(20);
  EXPECT_GE(SecondsForFlips(*shared, frame, flips), (flips - 1.0) / 20);
  shared->SetFrameRate(0);
}

TEST_F(WindowedScreen, ShowsTheBackBufferInItsWindow) {
  ASSERT_TRUE(shared->OpenWindowedScreen(1, 0, 0, 544, 320));
  EXPECT_EQ(shared->ScreenWindow(), Window());
  Surface frame(544, 320);
  frame.Row(10)[20] = 0x00FF8040;  // 0x00RRGGBB
  shared->Present(frame);
  HDC dc = GetDC(Window());
  EXPECT_EQ(GetPixel(dc, 20, 10), RGB(0xFF, 0x80, 0x40));
  EXPECT_EQ(GetPixel(dc, 21, 10), RGB(0, 0, 0));
  ReleaseDC(Window(), dc);
}

// The system's message when the window moves to a monitor of another DPI, suggesting where it
// goes there (here: the same monitor).
void ChangeDpi(HWND window, int dpi) {
  RECT suggested{};
  GetWindowRect(window, &suggested);
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

TEST_F(WindowedScreen, FollowsTheMonitorsDpiByWholeFactorsCentred) {
  ASSERT_TRUE(shared->OpenWindowedScreen(1, 0, 0, 544, 320));
  Surface frame(544, 320);
  frame.Row(10)[20] = 0x00FF8040;
  const COLORREF colour = RGB(0xFF, 0x80, 0x40);
  // 96 last, as the other tests of the suite expect the window.
  for (const int dpi : {192, 144, 288, 96}) {
    ChangeDpi(Window(), dpi);
    const int scale = DpiScale(dpi);
    RECT client{};
    GetClientRect(Window(), &client);
    EXPECT_EQ(client.right, 544 * scale) << dpi;
    EXPECT_EQ(client.bottom, 320 * scale) << dpi;
    RECT outer{};
    GetWindowRect(Window(), &outer);
    EXPECT_EQ(outer.left, CentredOffset(GetSystemMetrics(SM_CXSCREEN), 544 * scale)) << dpi;
    EXPECT_EQ(outer.top, CentredOffset(GetSystemMetrics(SM_CYSCREEN), 320 * scale)) << dpi;

    shared->Present(frame);
    HDC dc = GetDC(Window());
    for (int dy = 0; dy < scale; ++dy) {
      for (int dx = 0; dx < scale; ++dx) {
        EXPECT_EQ(GetPixel(dc, 20 * scale + dx, 10 * scale + dy), colour) << dpi;
      }
    }
    EXPECT_EQ(GetPixel(dc, 21 * scale, 10 * scale), RGB(0, 0, 0)) << dpi;
    EXPECT_EQ(GetPixel(dc, 20 * scale - 1, 10 * scale), RGB(0, 0, 0)) << dpi;
    EXPECT_EQ(GetPixel(dc, 20 * scale, 11 * scale), RGB(0, 0, 0)) << dpi;
    ReleaseDC(Window(), dc);
  }
}

TEST_F(WindowedScreen, NeedsAnOpenWindow) {
  EXPECT_FALSE(shared->OpenWindowedScreen(7, 0, 0, 64, 64));
  EXPECT_FALSE(shared->OpenWindowedScreen(1, 0, 0, 0, 64));
}

using ScreenTest = BackendTest;

TEST_F(ScreenTest, ClosingItsWindowLeavesNothingToShowIn) {
  OpenLaunchWindow(backend);
  backend.OpenWindowedScreen(1, 0, 0, 544, 320);
  backend.CloseWindow(1);
  EXPECT_EQ(backend.ScreenWindow(), nullptr);
  backend.Present(Surface(544, 320));
}

TEST_F(ScreenTest, FullScreenCoversTheDisplayAndCloseRestoresIt) {
  DisplaySize before = PrimaryDisplaySize();
  ASSERT_TRUE(backend.OpenFullScreen(640, 480, backend.DesktopDepth(0), u""));
  HWND window = backend.ScreenWindow();
  ASSERT_NE(window, nullptr);
  DisplaySize during = PrimaryDisplaySize();
  RECT r{};
  GetWindowRect(window, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, during.width);
  EXPECT_EQ(r.bottom, during.height);
  EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(GetWindowLongW(window, GWL_STYLE) & (WS_CAPTION | WS_SYSMENU));

  SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(IsWindow(window));

  backend.CloseScreen();
  EXPECT_FALSE(IsWindow(window));
  DisplaySize after = PrimaryDisplaySize();
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
}

TEST_F(ScreenTest, RefusedModeShowsTheImageScaledAndCentredOnBlack) {
  DisplaySize display = PrimaryDisplaySize();
  if (ChangeDisplayMode(640, 480, PrimaryDisplayDepth())) {
    RestoreDisplayMode();
    GTEST_SKIP() << "this display changes modes";
  }
  ASSERT_TRUE(backend.OpenFullScreen(640, 480, backend.DesktopDepth(0), u""));
  Surface frame(640, 480);
  for (uint32_t& p : frame.pixels) p = 0x00FFFFFF;
  backend.Present(frame);
  int scale = WholeScale(display.width, display.height, 640, 480);
  Placement at = Centred(display.width, display.height, 640 * scale, 480 * scale);
  HDC dc = GetDC(backend.ScreenWindow());
  EXPECT_EQ(GetPixel(dc, at.x, at.y), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, at.x + 640 * scale - 1, at.y + 480 * scale - 1), RGB(255, 255, 255));
  if (at.x > 0) {
    EXPECT_EQ(GetPixel(dc, at.x - 1, at.y), RGB(0, 0, 0));
  }
  if (at.y > 0) {
    EXPECT_EQ(GetPixel(dc, at.x, at.y - 1), RGB(0, 0, 0));
  }
  ReleaseDC(backend.ScreenWindow(), dc);
}

}  // namespace
}  // namespace platform::win32
