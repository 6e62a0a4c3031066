#include "platform/win32/dpi_awareness.h"

#include <windows.h>

namespace platform::win32 {
namespace {

template <typename Fn>
Fn Find(const wchar_t* library, const char* name) {
  HMODULE module = LoadLibraryW(library);
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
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

}  // namespace platform::win32
