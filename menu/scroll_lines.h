// The nine message lines of the menu screen, sliding right to left at their own speeds.
#pragma once

#include <cstdint>

struct ScrollLine {
  float x;      // left edge of the first copy; may hold a half
  float speed;  // pixels to the left per frame
};

// Indexed by line number 1 to 9; entry 0 is unused.
extern ScrollLine scrollLines[10];

// Speeds and centred start positions; needs sprites 1 to 9 loaded.
int32_t SetUpScrollLines();
// Moves line `line` one frame and draws it twice, 640 pixels apart, at yBase + 16 x line.
// Returns -1 for a line number outside 1 to 9, which draws nothing.
int32_t DrawScrollLine(int32_t line, int32_t yBase);
