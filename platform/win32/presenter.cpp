#include "platform/win32/presenter.h"

namespace platform::win32 {
namespace {

BITMAPINFO TopDownInfo(const Surface& frame) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = frame.width;
  info.bmiHeader.biHeight = -frame.height;  // rows top first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

void FillBlack(HDC dc, int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  RECT r{left, top, right, bottom};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

}  // namespace

void Presenter::Target(HWND window, int x, int y, int scale) {
  window_ = window;
  x_ = x;
  y_ = y;
  scale_ = scale < 1 ? 1 : scale;
}

void Presenter::Release() {
  window_ = nullptr;
}

void Presenter::Show(const Surface& frame) const {
  if (!window_ || frame.width <= 0 || frame.height <= 0) return;
  HDC dc = GetDC(window_);
  if (!dc) return;
  BITMAPINFO info = TopDownInfo(frame);
  int w = frame.width * scale_;
  int h = frame.height * scale_;
  if (scale_ == 1) {
    SetDIBitsToDevice(dc, x_, y_, frame.width, frame.height, 0, 0, 0, frame.height,
                      frame.pixels.data(), &info, DIB_RGB_COLORS);
  } else {
    SetStretchBltMode(dc, COLORONCOLOR);  // nearest neighbour
    StretchDIBits(dc, x_, y_, w, h, 0, 0, frame.width, frame.height, frame.pixels.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
  }
  PaintBorders(dc, w, h);
  ReleaseDC(window_, dc);
}

// Black around the image, so nothing of the desktop or an older frame shows there.
void Presenter::PaintBorders(HDC dc, int w, int h) const {
  RECT client{};
  GetClientRect(window_, &client);
  FillBlack(dc, 0, 0, client.right, y_);
  FillBlack(dc, 0, y_ + h, client.right, client.bottom);
  FillBlack(dc, 0, y_, x_, y_ + h);
  FillBlack(dc, x_ + w, y_, client.right, y_ + h);
}

}  // namespace platform::win32
