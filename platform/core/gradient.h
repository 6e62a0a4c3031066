// A linear colour gradient: the back colour at position 0, the front colour at position 1 and any
// stops between, blended linearly with each component truncated.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/surface.h"

namespace platform {

class Gradient {
 public:
  void SetEnds(uint32_t backPixel, uint32_t frontPixel);
  void ResetStops() { stops_.clear(); }
  // Stops at equal positions keep the order they were added in.
  void AddStop(float position, uint32_t pixel);
  // Positions run along the line from (x1, y1) to (x2, y2), clamped to 0..1 beyond its ends.
  void SetLine(int x1, int y1, int x2, int y2);

  float PositionAt(int x, int y) const;
  uint32_t ColourAt(float position) const;
  uint32_t At(int x, int y) const { return ColourAt(PositionAt(x, y)); }

 private:
  struct Stop {
    float position;
    uint32_t pixel;
  };
  uint32_t back_ = 0;
  uint32_t front_ = 0;
  std::vector<Stop> stops_;                    // sorted by position
  int64_t x1_ = 0, y1_ = 0, dx_ = 0, dy_ = 0;  // wide: any int coordinates may be given
};

// Fills a box with the gradient's colour at each pixel; a zero or negative side draws nothing.
void FillBoxWithGradient(Surface& dst, int x, int y, int w, int h, const Gradient& gradient);

}  // namespace platform
