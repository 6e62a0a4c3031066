// The primary display: its size, depth and refresh rate, and the temporary mode change of a full
// screen, undone on close and, should the program end without closing, at process exit.
#pragma once

namespace platform::win32 {

struct DisplaySize {
  int width;
  int height;
};

DisplaySize PrimaryDisplaySize();
int PrimaryDisplayDepth();
int PrimaryRefreshRate();  // as reported; 0 or 1 mean the system does not know
int DisplayCount();

// True when the display now runs at w x h x depth.
bool ChangeDisplayMode(int w, int h, int depth);
void RestoreDisplayMode();  // no effect unless a change is in force

}  // namespace platform::win32
