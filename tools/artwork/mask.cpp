#include "mask.h"

namespace artwork {
namespace {

// True where some pixel of the round brush around (x, y) has the value `wanted`.
bool BrushTouches(const Mask& shape, int x, int y, int radius, bool wanted) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (dx * dx + dy * dy > radius * radius) continue;
      const int sx = x + dx;
      const int sy = y + dy;
      const bool inside = sx >= 0 && sy >= 0 && sx < shape.width() && sy < shape.height();
      // Outside the picture counts as empty for growing and as filled for shrinking.
      const bool value = inside ? shape.at(sx, sy) : !wanted;
      if (value == wanted) return true;
    }
  }
  return false;
}

}  // namespace

Mask Grow(const Mask& shape, int radius) {
  Mask out(shape.width(), shape.height());
  for (int y = 0; y < shape.height(); ++y) {
    for (int x = 0; x < shape.width(); ++x) {
      out.Set(x, y, shape.at(x, y) || BrushTouches(shape, x, y, radius, true));
    }
  }
  return out;
}

Mask Shrink(const Mask& shape, int radius) {
  Mask out(shape.width(), shape.height());
  for (int y = 0; y < shape.height(); ++y) {
    for (int x = 0; x < shape.width(); ++x) {
      out.Set(x, y, shape.at(x, y) && !BrushTouches(shape, x, y, radius, false));
    }
  }
  return out;
}

}  // namespace artwork
