#include <windows.h>

#include "platform/win32/tests/backend_fixture.h"

namespace platform::win32 {
namespace {

using namespace test_support;

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

using LaunchWindow = LaunchWindowTest;

TEST_F(LaunchWindow, IsABorderlessCentredShownPopup) {
  ASSERT_NE(Window(), nullptr);
  LONG style = GetWindowLongW(Window(), GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_TRUE(style & WS_VISIBLE);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_BORDER));

  RECT client{};
  GetClientRect(Window(), &client);
  EXPECT_EQ(client.right, 544);
  EXPECT_EQ(client.bottom, 320);
  RECT outer = ScreenRect(Window());
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 544) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - 320) / 2);
  EXPECT_EQ(outer.right - outer.left, 544);
  EXPECT_EQ(GetForegroundWindow(), Window());
}

TEST_F(LaunchWindow, KeptOnTopBecomesTopmost) {
  shared->KeepWindowOnTop(1);
  EXPECT_TRUE(GetWindowLongW(Window(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(LaunchWindow, CloseRequestsAreNeverActedOn) {
  SendMessageW(Window(), WM_CLOSE, 0, 0);
  SendMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  PostMessageW(Window(), WM_CLOSE, 0, 0);
  while (shared->PollWindowEvent()) {
  }
  EXPECT_TRUE(IsWindow(Window()));
  EXPECT_TRUE(IsWindowVisible(Window()));
}

TEST_F(LaunchWindow, PollTakesOneEventWithoutWaiting) {
  while (shared->PollWindowEvent()) {
  }
  PostMessageW(Window(), WM_USER, 0, 0);
  PostMessageW(Window(), WM_USER, 0, 0);
  EXPECT_NE(shared->PollWindowEvent(), 0);
  EXPECT_NE(shared->PollWindowEvent(), 0);
  EXPECT_EQ(shared->PollWindowEvent(), 0);
}

using WindowTable = BackendTest;

TEST_F(WindowTable, NumbersChosenByTheLayerAreFreshAndNeverSmall) {
  int a = backend.OpenWindow(kAnyWindow, 10, 20, 64, 32, u"", kWindowBorderless);
  int b = backend.OpenWindow(kAnyWindow, 0, 0, 64, 64, u"", kWindowBorderless);
  EXPECT_GE(a, 0x10000);
  EXPECT_NE(a, b);
  RECT outer = ScreenRect(backend.WindowHandle(a));  // not centred: where it was asked for
  EXPECT_EQ(outer.left, 10);
  EXPECT_EQ(outer.top, 20);
  EXPECT_EQ(backend.OpenWindow(0, 0, 0, 64, 64, u"", 0), 0);
  EXPECT_EQ(backend.OpenWindow(3, 0, 0, 0, 64, u"", 0), 0);
}

TEST_F(WindowTable, ReopeningANumberReplacesItsWindowAndCloseTakesOnlyOne) {
  OpenLaunchWindow(backend, 1);
  HWND first = backend.WindowHandle(1);
  OpenLaunchWindow(backend, 1);
  EXPECT_FALSE(IsWindow(first));
  OpenLaunchWindow(backend, 2);
  HWND one = backend.WindowHandle(1);
  backend.CloseWindow(1);
  EXPECT_FALSE(IsWindow(one));
  EXPECT_EQ(backend.WindowHandle(1), nullptr);
  HWND two = backend.WindowHandle(2);
  EXPECT_TRUE(IsWindow(two));
  backend.ShutDown();
  EXPECT_FALSE(IsWindow(two));
  backend.StartUp();
}

}  // namespace
}  // namespace platform::win32
