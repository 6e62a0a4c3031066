#include "platform/core/draw.h"

#include <algorithm>

namespace platform {

Span ClipBox(const Surface& dst, int x, int y, int w, int h) {
  const auto clampEnd = [](int start, int size, int limit) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{start} + size, 0, limit));
  };
  return Span{std::clamp(x, 0, dst.width), std::clamp(y, 0, dst.height), clampEnd(x, w, dst.width),
              clampEnd(y, h, dst.height)};
}

void PlotPixel(Surface& dst, int x, int y, uint32_t pixel) {
  if (x >= 0 && y >= 0 && x < dst.width && y < dst.height) dst.Row(y)[x] = pixel;
}

void FillBox(Surface& dst, int x, int y, int w, int h, uint32_t pixel) {
  const Span s = ClipBox(dst, x, y, w, h);
  if (s.Empty()) return;
  for (int row = s.y0; row < s.y1; ++row) {
    std::fill(dst.Row(row) + s.x0, dst.Row(row) + s.x1, pixel);
  }
}

void FillAll(Surface& dst, uint32_t pixel) {
  std::fill(dst.pixels.begin(), dst.pixels.end(), pixel);
}

std::optional<Surface> CopyArea(const Surface& src, int x, int y, int w, int h) {
  if (!ValidSurfaceSize(w, h)) return {};
  Surface out(w, h);
  const Span s = ClipBox(src, x, y, w, h);
  for (int row = s.y0; row < s.y1 && s.x0 < s.x1; ++row) {
    std::copy(src.Row(row) + s.x0, src.Row(row) + s.x1, out.Row(row - y) + (s.x0 - x));
  }
  return out;
}

}  // namespace platform
