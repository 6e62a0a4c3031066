#include "platform/core/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// The part of the target that a draw covers, and where its first pixel comes from in the drawn
// (scaled) picture.
struct Clip {
  int x0, y0, x1, y1;  // target rectangle, x1 and y1 exclusive
  int drawnX0, drawnY0;
};

bool ClipTo(const Surface& dst, int drawnW, int drawnH, int x, int y, Clip& c) {
  const int64_t right = std::min<int64_t>(int64_t{x} + drawnW, dst.width);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + drawnH, dst.height);
  c.x0 = std::max(x, 0);
  c.y0 = std::max(y, 0);
  if (right <= c.x0 || bottom <= c.y0) return false;
  c.x1 = static_cast<int>(right);
  c.y1 = static_cast<int>(bottom);
  c.drawnX0 = c.x0 - x;
  c.drawnY0 = c.y0 - y;
  return true;
}

// Nearest source index for drawn index d, sampling at the drawn pixel's centre.
int SourceIndex(int d, int srcSize, int drawnSize) {
  return static_cast<int>((int64_t{2} * d + 1) * srcSize / (int64_t{2} * drawnSize));
}

struct Opaque {
  uint32_t operator()(uint32_t s, uint32_t) const { return s; }
  bool Skip(uint32_t) const { return false; }
};

struct Keyed {
  uint32_t key;
  uint32_t operator()(uint32_t s, uint32_t) const { return s; }
  bool Skip(uint32_t s) const { return s == key; }
};

struct Blended {
  uint32_t key;
  uint32_t intensity;
  uint32_t operator()(uint32_t s, uint32_t d) const {
    return BlendComponent(s >> 16 & 0xFF, d >> 16 & 0xFF, intensity) << 16 |
           BlendComponent(s >> 8 & 0xFF, d >> 8 & 0xFF, intensity) << 8 |
           BlendComponent(s & 0xFF, d & 0xFF, intensity);
  }
  bool Skip(uint32_t s) const { return s == key; }
};

template <typename Op>
void SpanUnscaled(uint32_t* out, const uint32_t* in, int n, const Op& op) {
  for (int i = 0; i < n; ++i) {
    if (!op.Skip(in[i])) out[i] = op(in[i], out[i]);
  }
}

template <typename Op>
void SpanScaled(uint32_t* out, const uint32_t* in, const int* columns, int n, const Op& op) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = in[columns[i]];
    if (!op.Skip(s)) out[i] = op(s, out[i]);
  }
}

template <typename Op>
void BlitWith(Surface& dst, const Surface& src, int drawnW, int drawnH, const Clip& c,
              const Op& op) {
  const int n = c.x1 - c.x0;
  const bool scaled = drawnW != src.width || drawnH != src.height;
  std::vector<int> columns;
  if (scaled) {
    columns.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) columns[i] = SourceIndex(c.drawnX0 + i, src.width, drawnW);
  }
  for (int y = c.y0; y < c.y1; ++y) {
    const int srcY =
        scaled ? SourceIndex(c.drawnY0 + y - c.y0, src.height, drawnH) : c.drawnY0 + y - c.y0;
    uint32_t* out = dst.Row(y) + c.x0;
    const uint32_t* in = src.Row(srcY);
    if (scaled) {
      SpanScaled(out, in, columns.data(), n, op);
    } else {
      SpanUnscaled(out, in + c.drawnX0, n, op);
    }
  }
}

}  // namespace

void Blit(Surface& dst, const Surface& src, int drawnW, int drawnH, int x, int y,
          const BlitStyle& style) {
  Clip c{};
  if (src.width <= 0 || src.height <= 0 || !ClipTo(dst, drawnW, drawnH, x, y, c)) return;
  const int intensity = std::clamp(style.intensity, 0, 255);
  if (!style.keyed) {
    BlitWith(dst, src, drawnW, drawnH, c, Opaque{});
  } else if (intensity == 255) {
    BlitWith(dst, src, drawnW, drawnH, c, Keyed{style.key});
  } else if (intensity > 0) {
    BlitWith(dst, src, drawnW, drawnH, c, Blended{style.key, static_cast<uint32_t>(intensity)});
  }
}

}  // namespace platform
