#include "platform/core/gradient.h"

#include <algorithm>

#include "platform/core/draw.h"
#include "platform/core/pixel.h"

namespace platform {
namespace {

int Mix(int from, int to, float f) {
  return static_cast<int>(static_cast<float>(from) + static_cast<float>(to - from) * f);
}

}  // namespace

void Gradient::SetEnds(uint32_t backPixel, uint32_t frontPixel) {
  back_ = backPixel;
  front_ = frontPixel;
}

void Gradient::AddStop(float position, uint32_t pixel) {
  const Stop stop{std::clamp(position, 0.0f, 1.0f), pixel};
  const auto after = std::upper_bound(stops_.begin(), stops_.end(), stop.position,
                                      [](float p, const Stop& s) { return p < s.position; });
  stops_.insert(after, stop);
}

void Gradient::SetLine(int x1, int y1, int x2, int y2) {
  x1_ = x1;
  y1_ = y1;
  dx_ = int64_t{x2} - x1;
  dy_ = int64_t{y2} - y1;
}

float Gradient::PositionAt(int x, int y) const {
  // In double: with extreme coordinates the products pass the range of 64-bit integers.
  const double dx = static_cast<double>(dx_);
  const double dy = static_cast<double>(dy_);
  const double length2 = dx * dx + dy * dy;
  if (length2 == 0.0) return 0.0f;
  const double along = static_cast<double>(x - x1_) * dx + static_cast<double>(y - y1_) * dy;
  return static_cast<float>(std::clamp(along / length2, 0.0, 1.0));
}

uint32_t Gradient::ColourAt(float position) const {
  Stop from{0.0f, back_};
  Stop to{1.0f, front_};
  for (const Stop& s : stops_) {
    if (s.position >= position) {
      to = s;
      break;
    }
    from = s;
  }
  const float span = to.position - from.position;
  const float f = span > 0.0f ? (position - from.position) / span : 1.0f;
  return Pixel(Mix(Red(from.pixel), Red(to.pixel), f), Mix(Green(from.pixel), Green(to.pixel), f),
               Mix(Blue(from.pixel), Blue(to.pixel), f));
}

void FillBoxWithGradient(Surface& dst, int x, int y, int w, int h, const Gradient& gradient) {
  const Span s = ClipBox(dst, x, y, w, h);
  for (int row = s.y0; row < s.y1; ++row) {
    uint32_t* out = dst.Row(row);
    for (int col = s.x0; col < s.x1; ++col) out[col] = gradient.At(col, row);
  }
}

}  // namespace platform
