// The process entry of TorvexCD153.exe: the real Windows display, then the program.
#include <windows.h>

#include "app/program.h"
#include "platform/platform.h"
#include "platform/win32/win32_backend.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::win32::Win32Backend backend;
  platform::UseBackend(backend);
  return RunProgram();
}
