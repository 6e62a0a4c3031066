#include "icon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace artwork {
namespace {

struct Point {
  double x, y;
};

// A prong: a quadratic curve from the common root to its tip, thinning towards the tip.
struct Prong {
  Point root, bend, tip;
  double hue;  // 0 to 1 round the colour wheel
};

constexpr std::array<Prong, 3> kProngs = {{
    {{0.50, 0.90}, {0.10, 0.70}, {0.16, 0.10}, 0.0},
    {{0.50, 0.90}, {0.50, 0.50}, {0.50, 0.06}, 0.3},
    {{0.50, 0.90}, {0.90, 0.70}, {0.84, 0.10}, 0.62},
}};

Point OnCurve(const Prong& p, double t) {
  const double u = 1.0 - t;
  return {u * u * p.root.x + 2 * u * t * p.bend.x + t * t * p.tip.x,
          u * u * p.root.y + 2 * u * t * p.bend.y + t * t * p.tip.y};
}

Rgb HueColour(double hue, double brightness) {
  const double h = (hue - std::floor(hue)) * 6.0;
  const double f = h - std::floor(h);
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = 1, g = f;
      break;
    case 1:
      r = 1 - f, g = 1;
      break;
    case 2:
      g = 1, b = f;
      break;
    case 3:
      g = 1 - f, b = 1;
      break;
    case 4:
      r = f, b = 1;
      break;
    default:
      r = 1, b = 1 - f;
      break;
  }
  auto level = [brightness](double v) {
    return static_cast<uint8_t>(std::lround(255.0 * std::clamp(v * brightness, 0.0, 1.0)));
  };
  return {level(r), level(g), level(b)};
}

// The emblem's colour at a point of the unit square: along each prong the hue runs a third of
// the way round the wheel, so the three together make a rainbow.
// Black outside the prongs.
Rgb EmblemColour(Point q) {
  Rgb best{};
  double bestGap = 1e9;
  for (const Prong& p : kProngs) {
    constexpr int kSteps = 48;
    for (int i = 0; i <= kSteps; ++i) {
      const double t = static_cast<double>(i) / kSteps;
      const Point c = OnCurve(p, t);
      const double halfWidth = 0.085 - 0.055 * t;
      const double gap = std::hypot(q.x - c.x, q.y - c.y) - halfWidth;
      if (gap < 0 && gap < bestGap) {
        bestGap = gap;
        best = HueColour(p.hue + 0.33 * t, 0.75 + 0.25 * std::min(1.0, -gap / 0.03));
      }
    }
  }
  return best;
}

// The emblem with 4 x 4 samples per pixel. Smooth: edges blend into the black. Hard, for 16
// colours, which have no dim shades to blend with: a pixel takes the prongs' colour when they
// cover at least half of it.
RgbPicture Emblem(int size, bool smooth) {
  RgbPicture picture(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int r = 0, g = 0, b = 0, covered = 0;
      for (int s = 0; s < 16; ++s) {
        const Rgb c =
            EmblemColour({(x + (s % 4 + 0.5) / 4) / size, (y + (s / 4 + 0.5) / 4) / size});
        r += c.r, g += c.g, b += c.b;
        covered += c == Rgb{} ? 0 : 1;
      }
      const int share = smooth ? 16 : (covered >= 8 ? covered : 0);
      if (share == 0) continue;
      picture.at(x, y) = {static_cast<uint8_t>(r / share), static_cast<uint8_t>(g / share),
                          static_cast<uint8_t>(b / share)};
    }
  }
  return picture;
}

// Black and fifteen hues at full strength.
std::vector<Rgb> SixteenColours() {
  std::vector<Rgb> palette{{0, 0, 0}};
  for (int i = 0; i < 15; ++i) palette.push_back(HueColour(i / 15.0, 1.0));
  return palette;
}

// Black, 30 hues in 8 brightnesses, and 15 greys.
std::vector<Rgb> TwoHundredFiftySixColours() {
  std::vector<Rgb> palette{{0, 0, 0}};
  for (int level = 1; level <= 8; ++level) {
    for (int hue = 0; hue < 30; ++hue) palette.push_back(HueColour(hue / 30.0, level / 8.0));
  }
  for (int grey = 1; grey <= 15; ++grey) {
    const auto v = static_cast<uint8_t>(grey * 17);
    palette.push_back({v, v, v});
  }
  return palette;
}

uint8_t Nearest(const std::vector<Rgb>& palette, Rgb c) {
  size_t best = 0;
  int bestDistance = 1 << 30;
  for (size_t i = 0; i < palette.size(); ++i) {
    const int dr = palette[i].r - c.r, dg = palette[i].g - c.g, db = palette[i].b - c.b;
    const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (distance < bestDistance) bestDistance = distance, best = i;
  }
  return static_cast<uint8_t>(best);
}

IndexedPicture Quantised(const RgbPicture& picture, int bits, const std::vector<Rgb>& palette) {
  IndexedPicture out(picture.width, picture.height, bits, palette);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    out.pixels[i] = Nearest(palette, picture.pixels[i]);
  }
  return out;
}

}  // namespace

std::vector<IndexedPicture> IconImages() {
  return {Quantised(Emblem(16, false), 4, SixteenColours()),
          Quantised(Emblem(16, true), 8, TwoHundredFiftySixColours()),
          Quantised(Emblem(32, false), 4, SixteenColours()),
          Quantised(Emblem(32, true), 8, TwoHundredFiftySixColours())};
}

}  // namespace artwork
