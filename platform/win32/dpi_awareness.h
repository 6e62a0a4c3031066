// One image pixel is one screen pixel: the process declares per-monitor DPI awareness with the
// newest call the system offers, falling back to older ones, and to none. Windowed screens then
// scale themselves by the DPI of the monitor that holds their window.
#pragma once

#include <windows.h>

namespace platform::win32 {

void DeclareDpiAwareness();

// The DPI of the monitor that holds the window, from the newest call the system offers; the
// system's DPI where it knows no other (96 on a display without scaling).
int WindowDpi(HWND window);

}  // namespace platform::win32
