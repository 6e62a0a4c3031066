// What the program flow shares with the screens below it.
#pragma once

#include <cstdint>

// The requester's answer.
enum DisplayMode : int32_t { Windowed = 0, FullScreen = 1, Quit = 2 };

// Inner width of the launch window and of its screen; set before the window opens.
extern int32_t launchWidth;

// The system's asynchronous Escape state, widened; non-zero counts as a press.
int32_t EscapeHeld();
