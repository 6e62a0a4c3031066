#include "stock_strips.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace artwork {
namespace {

constexpr int kStripWidth = 640;

struct Stop {
  int x;
  Rgb colour;
};

uint8_t Blend(uint8_t a, uint8_t b, double t) {
  return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

// Straight blends between colour stops; the stops span x = 0 to 639.
RgbPicture StripThrough(const std::vector<Stop>& stops) {
  RgbPicture strip(kStripWidth, 1);
  size_t next = 1;
  for (int x = 0; x < kStripWidth; ++x) {
    while (x > stops[next].x) ++next;
    const Stop& a = stops[next - 1];
    const Stop& b = stops[next];
    const double t = static_cast<double>(x - a.x) / (b.x - a.x);
    strip.at(x, 0) = {Blend(a.colour.r, b.colour.r, t), Blend(a.colour.g, b.colour.g, t),
                      Blend(a.colour.b, b.colour.b, t)};
  }
  return strip;
}

Rgb Grey(uint8_t v) {
  return {v, v, v};
}

}  // namespace

RgbPicture SpectrumStrip() {
  return StripThrough({{0, {126, 0, 128}},
                       {32, {251, 0, 1}},
                       {170, {253, 250, 0}},
                       {288, {0, 189, 0}},
                       {409, {0, 0, 252}},
                       {505, {0, 0, 128}},
                       {639, {128, 0, 128}}});
}

// Five 128-pixel pulses, each a raised cosine: black at its edges, full at its centre.
RgbPicture PulsesStrip() {
  struct Pulse {
    int centre;
    Rgb colour;
  };
  const Pulse pulses[] = {{62, {255, 0, 0}},
                          {191, {0, 0, 255}},
                          {319, {0, 255, 0}},
                          {448, {255, 255, 0}},
                          {577, {255, 255, 255}}};
  RgbPicture strip(kStripWidth, 1);
  for (int x = 0; x < kStripWidth; ++x) {
    const Pulse& p = pulses[x / 128];
    const double t = (1.0 + std::cos(std::numbers::pi * (x - p.centre) / 64.0)) / 2.0;
    strip.at(x, 0) = {Blend(0, p.colour.r, t), Blend(0, p.colour.g, t), Blend(0, p.colour.b, t)};
  }
  return strip;
}

RgbPicture GreyStrip() {
  return StripThrough({{0, Grey(52)},
                       {171, Grey(225)},
                       {173, Grey(225)},
                       {503, Grey(14)},
                       {506, Grey(14)},
                       {639, Grey(52)}});
}

// Follows the blue strip in red, with green 13 below it except where it tops out at 255.
RgbPicture YellowStrip() {
  return StripThrough({{0, {102, 89, 0}},
                       {148, {255, 242, 0}},
                       {164, {255, 255, 0}},
                       {180, {255, 255, 0}},
                       {194, {255, 242, 0}},
                       {503, {64, 51, 0}},
                       {506, {64, 51, 0}},
                       {639, {102, 89, 0}}});
}

RgbPicture BlueStrip() {
  return StripThrough({{0, {0, 0, 102}},
                       {148, {0, 0, 255}},
                       {194, {0, 0, 255}},
                       {503, {0, 0, 64}},
                       {506, {0, 0, 64}},
                       {639, {0, 0, 102}}});
}

}  // namespace artwork
