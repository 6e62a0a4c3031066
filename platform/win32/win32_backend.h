// The real Windows display: borderless GDI windows, vertical-blank pacing, full screen with a real
// mode change (or a scaled covering window where the change is refused), keys by scan code.
// Windowed screens show each image pixel as a square of the monitor's whole DPI scale, and follow
// that scale when it changes.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/core/backend.h"
#include "platform/win32/frame_pacer.h"
#include "platform/win32/keyboard.h"
#include "platform/win32/presenter.h"
#include "platform/win32/private_heap.h"
#include "platform/win32/window_class.h"
#include "platform/win32/window_table.h"

namespace platform::win32 {

class Win32Backend final : public Backend, private DpiListener {
 public:
  Win32Backend();
  ~Win32Backend() override;

  void StartUp() override;
  void ShutDown() override;

  int OpenWindow(int number, int x, int y, int w, int h, const char16_t* title,
                 uint32_t flags) override;
  void KeepWindowOnTop(int number) override;
  int PollWindowEvent() override;
  void CloseWindow(int number) override;
  void HidePointer() override;

  bool OpenWindowedScreen(int window, int x, int y, int w, int h) override;
  int DesktopCount() override;
  int DesktopDepth(int desktop) override;
  bool OpenFullScreen(int w, int h, int depth, const char16_t* title) override;
  void SetFrameRate(int fps) override;
  void Present(const Surface& backBuffer) override;
  void CloseScreen() override;

  void ReadKeys(bool down[256]) override;
  int16_t AsyncEscapeState() override;

  // The system's handles, for tests that look at the real windows; null where there is none.
  HWND WindowHandle(int number) const { return windows_ ? windows_->Find(number) : nullptr; }
  HWND ScreenWindow() const { return presenter_.window(); }

 private:
  HWND CreateFullScreenWindow(int x, int y, int w, int h, const char16_t* title);
  void PumpMessages();
  void TargetWindowedScreen(HWND window);
  void DpiChanged(HWND window, int dpi, const RECT& suggested) override;

  HINSTANCE instance_;
  PrivateHeap heap_;
  std::optional<WindowTable> windows_;
  Presenter presenter_;
  FramePacer pacer_;
  Keyboard keyboard_;
  HWND fullScreenWindow_ = nullptr;
  int screenX_ = 0;  // the windowed screen's place in its window, in image pixels
  int screenY_ = 0;
  int frameRate_ = 0;
  bool started_ = false;
};

}  // namespace platform::win32
