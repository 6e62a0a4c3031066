#include "platform/win32/win32_backend.h"

#include <mmsystem.h>

#include "platform/core/placement.h"
#include "platform/win32/display_settings.h"
#include "platform/win32/dpi_awareness.h"
#include "platform/win32/window_class.h"

namespace platform::win32 {

Win32Backend::Win32Backend() : instance_(GetModuleHandleW(nullptr)) {}

Win32Backend::~Win32Backend() {
  ShutDown();
}

void Win32Backend::StartUp() {
  if (started_) return;
  DeclareDpiAwareness();
  heap_.Create();
  windows_.emplace(instance_, heap_, static_cast<DpiListener&>(*this));
  RegisterWindowClass(instance_);
  timeBeginPeriod(1);  // Sleep(1) must mean about a millisecond for the frame pacing
  started_ = true;
}

void Win32Backend::ShutDown() {
  if (!started_) return;
  CloseScreen();
  windows_->CloseAll();
  windows_.reset();
  UnregisterWindowClass(instance_);
  timeEndPeriod(1);
  heap_.Destroy();
  started_ = false;
}

int Win32Backend::OpenWindow(int number, int x, int y, int w, int h, const char16_t* title,
                             uint32_t flags) {
  return started_ ? windows_->Open(number, x, y, w, h, title, flags) : 0;
}

void Win32Backend::KeepWindowOnTop(int number) {
  HWND window = started_ ? windows_->Find(number) : nullptr;
  if (window) SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

int Win32Backend::PollWindowEvent() {
  MSG msg;
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return 0;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
  return 1;
}

void Win32Backend::CloseWindow(int number) {
  if (!started_) return;
  if (windows_->Find(number) == presenter_.window()) presenter_.Release();
  windows_->Close(number);
}

void Win32Backend::HidePointer() {
  ShowCursor(FALSE);
}

bool Win32Backend::OpenWindowedScreen(int window, int x, int y, int w, int h) {
  HWND target = started_ ? windows_->Find(window) : nullptr;
  if (!target || w <= 0 || h <= 0) return false;
  CloseScreen();
  screenX_ = x;
  screenY_ = y;
  TargetWindowedScreen(target);
  pacer_.Configure(PrimaryRefreshRate(), 0);
  frameRate_ = 0;
  return true;
}

int Win32Backend::DesktopCount() {
  return DisplayCount();
}

int Win32Backend::DesktopDepth(int desktop) {
  return desktop == 0 ? PrimaryDisplayDepth() : 0;
}

bool Win32Backend::OpenFullScreen(int w, int h, int depth, const char16_t* title) {
  if (!started_ || w <= 0 || h <= 0) return false;
  CloseScreen();
  if (ChangeDisplayMode(w, h, depth)) {
    fullScreenWindow_ = CreateFullScreenWindow(0, 0, w, h, title);
    presenter_.Target(fullScreenWindow_, 0, 0, 1);
  } else {
    // Refused (a display with one mode): cover the display and scale by a whole factor instead.
    DisplaySize display = PrimaryDisplaySize();
    fullScreenWindow_ = CreateFullScreenWindow(0, 0, display.width, display.height, title);
    int scale = WholeScale(display.width, display.height, w, h);
    Placement at = Centred(display.width, display.height, w * scale, h * scale);
    presenter_.Target(fullScreenWindow_, at.x, at.y, scale);
  }
  pacer_.Configure(PrimaryRefreshRate(), frameRate_);
  return fullScreenWindow_ != nullptr;
}

void Win32Backend::SetFrameRate(int fps) {
  frameRate_ = fps;
  pacer_.Configure(PrimaryRefreshRate(), fps);
}

void Win32Backend::Present(const Surface& backBuffer) {
  pacer_.WaitForFrame();
  presenter_.Show(backBuffer);
  // A full screen has no event poll of its own: its flip keeps the window responsive.
  if (fullScreenWindow_) PumpMessages();
}

void Win32Backend::CloseScreen() {
  presenter_.Release();
  if (fullScreenWindow_) DestroyWindow(fullScreenWindow_);
  fullScreenWindow_ = nullptr;
  RestoreDisplayMode();
}

void Win32Backend::ReadKeys(bool down[256]) {
  HWND active = GetForegroundWindow();
  bool ours = started_ && (windows_->Owns(active) || (active && active == fullScreenWindow_));
  keyboard_.Read(down, ours);
}

int16_t Win32Backend::AsyncEscapeState() {
  return GetAsyncKeyState(VK_ESCAPE);
}

HWND Win32Backend::CreateFullScreenWindow(int x, int y, int w, int h, const char16_t* title) {
  HWND window = CreatePopup(instance_, x, y, w, h, reinterpret_cast<const wchar_t*>(title));
  if (!window) return nullptr;
  ShowPopup(window);
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return window;
}

void Win32Backend::PumpMessages() {
  while (PollWindowEvent()) {
  }
}

void Win32Backend::TargetWindowedScreen(HWND window) {
  const int scale = windows_->ScaleOf(window);
  presenter_.Target(window, screenX_ * scale, screenY_ * scale, scale);
}

void Win32Backend::DpiChanged(HWND window, int dpi, const RECT& suggested) {
  if (!started_ || !windows_->Rescale(window, dpi, suggested)) return;
  if (presenter_.window() == window && !fullScreenWindow_) TargetWindowedScreen(window);
}

}  // namespace platform::win32
