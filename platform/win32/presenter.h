// Shows a 32-bit back buffer in a window with GDI: 1:1 at an offset, or scaled by a whole factor
// and centred on black (the full-screen fallback).
#pragma once

#include <windows.h>

#include "platform/core/surface.h"

namespace platform::win32 {

class Presenter {
 public:
  void Target(HWND window, int x, int y, int scale);
  void Release();
  HWND window() const { return window_; }
  void Show(const Surface& frame) const;

 private:
  void PaintBorders(HDC dc, int w, int h) const;

  HWND window_ = nullptr;
  int x_ = 0;
  int y_ = 0;
  int scale_ = 1;
};

}  // namespace platform::win32
