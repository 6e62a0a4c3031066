#include "platform/win32/display_settings.h"

#include <windows.h>

#include <cstdlib>

namespace platform::win32 {
namespace {

bool modeChanged = false;

DEVMODEW CurrentMode() {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
  return mode;
}

void RestoreAtExit() {
  RestoreDisplayMode();
}

}  // namespace

DisplaySize PrimaryDisplaySize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int PrimaryDisplayDepth() {
  int depth = static_cast<int>(CurrentMode().dmBitsPerPel);
  return depth > 0 ? depth : 32;
}

int PrimaryRefreshRate() {
  return static_cast<int>(CurrentMode().dmDisplayFrequency);
}

int DisplayCount() {
  int n = GetSystemMetrics(SM_CMONITORS);
  return n > 0 ? n : 1;
}

bool ChangeDisplayMode(int w, int h, int depth) {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  mode.dmPelsWidth = static_cast<DWORD>(w);
  mode.dmPelsHeight = static_cast<DWORD>(h);
  mode.dmBitsPerPel = static_cast<DWORD>(depth);
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
  if (ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN) != DISP_CHANGE_SUCCESSFUL) return false;
  static const bool hooked = std::atexit(RestoreAtExit) == 0;
  (void)hooked;
  modeChanged = true;
  return true;
}

void RestoreDisplayMode() {
  if (!modeChanged) return;
  ChangeDisplaySettingsW(nullptr, 0);
  modeChanged = false;
}

}  // namespace platform::win32
