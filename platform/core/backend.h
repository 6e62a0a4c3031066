// What a display back end supplies: everything that touches the system. Sprites, drawing and the
// back buffer itself live in platform/core and are the same for every back end.
#pragma once

#include <cstdint>

#include "platform/core/surface.h"

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;

  virtual void StartUp() = 0;   // the private heap, anything the system needs first
  virtual void ShutDown() = 0;  // the reverse; restores the desktop mode if it was changed

  // Windows. Returns the window number actually used (number, or a new one for kAnyWindow), 0 on
  // failure. Flags are platform::WindowFlags.
  virtual int OpenWindow(int number, int x, int y, int w, int h, const char16_t* title,
                         uint32_t flags) = 0;
  virtual void KeepWindowOnTop(int number) = 0;
  virtual int PollWindowEvent() = 0;
  virtual void CloseWindow(int number) = 0;
  virtual void HidePointer() = 0;

  // Screens. The core owns the back buffer; the back end only shows it.
  virtual bool OpenWindowedScreen(int window, int x, int y, int w, int h) = 0;
  virtual int DesktopCount() = 0;
  virtual int DesktopDepth(int desktop) = 0;
  virtual bool OpenFullScreen(int w, int h, int depth, const char16_t* title) = 0;
  virtual void SetFrameRate(int fps) = 0;
  // Shows the back buffer, pacing at the vertical blank and the frame-rate limit.
  virtual void Present(const Surface& backBuffer) = 0;
  virtual void CloseScreen() = 0;

  // Keyboard: fills down[256] by scan code, all false unless the program's window is active.
  virtual void ReadKeys(bool down[256]) = 0;
  virtual int16_t AsyncEscapeState() = 0;
};

}  // namespace platform
