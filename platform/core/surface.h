// A 32-bit pixel surface in memory: the back buffer, every sprite's pixels and every image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The largest side a surface may have; larger requests are refused rather than allocated.
constexpr int kMaxSurfaceSide = 16384;
constexpr bool ValidSurfaceSize(int w, int h) {
  return w > 0 && h > 0 && w <= kMaxSurfaceSide && h <= kMaxSurfaceSide;
}

// Pixels are stored as 0x00RRGGBB (the layout a 32-bit top-down DIB wants), rows top first.
struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  Surface() = default;
  Surface(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0u) {}
  uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
  const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
};

}  // namespace platform
