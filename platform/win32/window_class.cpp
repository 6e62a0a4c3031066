#include "platform/win32/window_class.h"

namespace platform::win32 {
namespace {

constexpr wchar_t kClassName[] = L"TorvexWindow";

bool IsCloseRequest(UINT message, WPARAM wParam) {
  return message == WM_CLOSE || (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only Escape ends the program: the close button, Alt+F4 and the system close do nothing.
  if (IsCloseRequest(message, wParam)) return 0;
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  if (message == WM_DPICHANGED) {
    if (auto* listener = reinterpret_cast<DpiListener*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      listener->DpiChanged(window, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HICON LoadProgramIcon(HINSTANCE instance, int metricW, int metricH) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                       GetSystemMetrics(metricW), GetSystemMetrics(metricH), 0));
}

}  // namespace

bool RegisterWindowClass(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadProgramIcon(instance, SM_CXICON, SM_CYICON);
  wc.hIconSm = LoadProgramIcon(instance, SM_CXSMICON, SM_CYSMICON);
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kClassName;
  return RegisterClassExW(&wc) != 0;
}

void UnregisterWindowClass(HINSTANCE instance) {
  UnregisterClassW(kClassName, instance);
}

HWND CreatePopup(HINSTANCE instance, int x, int y, int w, int h, const wchar_t* title,
                 DpiListener* listener) {
  return CreateWindowExW(0, kClassName, title, WS_POPUP, x, y, w, h, nullptr, nullptr, instance,
                         listener);
}

void ShowPopup(HWND window) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  UpdateWindow(window);
}

}  // namespace platform::win32
