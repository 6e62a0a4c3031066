// The one window class every window of the program uses: icon resource 1, black background, and a
// window procedure that never acts on a close request.
#pragma once

#include <windows.h>

namespace platform::win32 {

bool RegisterWindowClass(HINSTANCE instance);
void UnregisterWindowClass(HINSTANCE instance);

// A hidden borderless popup of the given outer (= inner) size at (x, y).
HWND CreatePopup(HINSTANCE instance, int x, int y, int w, int h, const wchar_t* title);
// Shows the window and makes it the active one.
void ShowPopup(HWND window);

}  // namespace platform::win32
