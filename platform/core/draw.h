// Plain drawing onto a surface: pixels, filled boxes and copies of areas, all clipped.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/surface.h"

namespace platform {

void PlotPixel(Surface& dst, int x, int y, uint32_t pixel);

// A box with a zero or negative side draws nothing.
void FillBox(Surface& dst, int x, int y, int w, int h, uint32_t pixel);

void FillAll(Surface& dst, uint32_t pixel);

// A w x h copy of the area at (x, y) of `src`; parts outside `src` come out black.
// Nothing for a size that no surface may have.
std::optional<Surface> CopyArea(const Surface& src, int x, int y, int w, int h);

// The part of a box that lies inside a surface; empty when x0 >= x1 or y0 >= y1.
struct Span {
  int x0, y0, x1, y1;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};
Span ClipBox(const Surface& dst, int x, int y, int w, int h);

}  // namespace platform
