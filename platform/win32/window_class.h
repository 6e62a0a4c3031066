// The one window class every window of the program uses: icon resource 1, black background, and a
// window procedure that never acts on a close request and passes DPI changes on.
#pragma once

#include <windows.h>

namespace platform::win32 {

// Told when a window moves to a monitor of another DPI (or the monitor's DPI changes), with the
// new DPI and the rectangle the system suggests for the window there.
class DpiListener {
 public:
  virtual void DpiChanged(HWND window, int dpi, const RECT& suggested) = 0;

 protected:
  ~DpiListener() = default;
};

bool RegisterWindowClass(HINSTANCE instance);
void UnregisterWindowClass(HINSTANCE instance);

// A hidden borderless popup of the given outer (= inner) size at (x, y); `listener`, when given,
// hears of its DPI changes for as long as the window lives.
HWND CreatePopup(HINSTANCE instance, int x, int y, int w, int h, const wchar_t* title,
                 DpiListener* listener = nullptr);
// Shows the window and makes it the active one.
void ShowPopup(HWND window);

}  // namespace platform::win32
