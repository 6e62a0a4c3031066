#include "platform/win32/dpi_awareness.h"

namespace platform::win32 {
namespace {

template <typename Fn>
Fn Find(const wchar_t* library, const char* name) {
  HMODULE module = LoadLibraryW(library);
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi;
}

}  // namespace

void DeclareDpiAwareness() {
  using ContextFn = BOOL(WINAPI*)(HANDLE);
  using ProcessFn = HRESULT(WINAPI*)(int);
  using LegacyFn = BOOL(WINAPI*)();
  const auto perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4));
  const int perMonitor = 2;

  if (auto set = Find<ContextFn>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
    if (set(perMonitorV2)) return;
  }
  if (auto set = Find<ProcessFn>(L"shcore.dll", "SetProcessDpiAwareness")) {
    if (SUCCEEDED(set(perMonitor))) return;
  }
  if (auto set = Find<LegacyFn>(L"user32.dll", "SetProcessDPIAware")) set();
}

int WindowDpi(HWND window) {
  using WindowFn = UINT(WINAPI*)(HWND);
  using MonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  const int effectiveDpi = 0;

  const auto forWindow = Find<WindowFn>(L"user32.dll", "GetDpiForWindow");
  if (forWindow) {
    if (const UINT dpi = forWindow(window)) return static_cast<int>(dpi);
  }
  const auto forMonitor = Find<MonitorFn>(L"shcore.dll", "GetDpiForMonitor");
  UINT x = 0, y = 0;
  if (forMonitor && SUCCEEDED(forMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY),
                                         effectiveDpi, &x, &y))) {
    return static_cast<int>(x);
  }
  return SystemDpi();
}

}  // namespace platform::win32
