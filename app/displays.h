// The two ways to open the 640 x 480 menu display. Each returns non-zero when the screen opened.
#pragma once

#include <cstdint>

int32_t OpenWindowedDisplay(int32_t width, int32_t height);
int32_t OpenFullScreenDisplay(int32_t width, int32_t height, int32_t frameRate);
