// Drawing one surface onto another, scaled to a drawn size and clipped against the target.
#pragma once

#include <cstdint>

#include "platform/core/surface.h"

namespace platform {

struct BlitStyle {
  bool keyed = false;
  uint32_t key = 0;     // pixel value left out when keyed
  int intensity = 255;  // keyed draws only: opacity intensity / 255, clamped to 0..255
};

// Draws `src` scaled to drawnW x drawnH (nearest neighbour, sampling at pixel centres) with its
// top-left corner at (x, y) of `dst`. Whatever the position and size, only pixels inside `dst`
// are touched.
void Blit(Surface& dst, const Surface& src, int drawnW, int drawnH, int x, int y,
          const BlitStyle& style);

// One component of `over` blended onto `under` at opacity intensity / 255, rounded to nearest.
constexpr uint32_t BlendComponent(uint32_t over, uint32_t under, uint32_t intensity) {
  return (over * intensity + under * (255 - intensity) + 127) / 255;
}

}  // namespace platform
