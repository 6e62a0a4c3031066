#include "meter_bar.h"

#include "colour_ramp.h"

namespace artwork {
namespace {

constexpr Rgb kWhite{255, 255, 255};

// Two rows per shade: twelve warm shades up to white, six of white, thirteen cool ones below.
std::vector<Rgb> BarShades() {
  std::vector<Rgb> shades = Ramp({{0.0, {88, 0, 0}},
                                  {0.3, {216, 0, 0}},
                                  {0.6, {255, 120, 0}},
                                  {0.85, {255, 216, 0}},
                                  {1.0, {255, 248, 176}}},
                                 12);
  shades.insert(shades.end(), 6, kWhite);
  const std::vector<Rgb> cool =
      Ramp({{0.0, {200, 232, 236}}, {0.4, {112, 184, 192}}, {1.0, {0, 72, 80}}}, 13);
  shades.insert(shades.end(), cool.begin(), cool.end());
  return shades;
}

}  // namespace

IndexedPicture MeterBar() {
  std::vector<Rgb> palette = BarShades();
  const int shadeCount = static_cast<int>(palette.size());
  // The unused entries are white too: the bar holds no black at all.
  palette.resize(256, kWhite);
  IndexedPicture bar(3, 2 * shadeCount, 8, palette);
  for (int y = 0; y < bar.height; ++y) {
    for (int x = 0; x < bar.width; ++x) bar.at(x, y) = static_cast<uint8_t>(y / 2);
  }
  return bar;
}

}  // namespace artwork
