// Screen positions come from fractional values by rounding to the nearest integer, a value
// exactly halfway going to the even neighbour; truncation would shift pixels.
#pragma once

#include <cmath>
#include <cstdint>

// Uses the default rounding mode (to nearest, ties to even), which the program never changes.
inline int32_t RoundHalfEven(double value) {
  return static_cast<int32_t>(std::lrint(value));
}
