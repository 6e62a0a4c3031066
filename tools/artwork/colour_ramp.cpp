/*
 * Finds the first key at or past t and blends each channel in a straight line from the key before
 * it.
 */
#include "colour_ramp.h"

#include <cmath>

namespace artwork {
namespace {

uint8_t Mix(uint8_t a, uint8_t b, double t) {
  return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

Rgb RampColour(const std::vector<Key>& keys, double t) {
  if (t <= keys.front().at) return keys.front().colour;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].at) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      // The earlier tests leave t above a.at and no higher than b.at, so the divisor cannot be
      // zero.
      const double u = (t - a.at) / (b.at - a.at);
      return {Mix(a.colour.r, b.colour.r, u), Mix(a.colour.g, b.colour.g, u),
              Mix(a.colour.b, b.colour.b, u)};
    }
  }
  return keys.back().colour;
}

std::vector<Rgb> Ramp(const std::vector<Key>& keys, int n) {
  std::vector<Rgb> colours;
  for (int i = 0; i < n; ++i) colours.push_back(RampColour(keys, n == 1 ? 0.0 : i / (n - 1.0)));
  return colours;
}

}  // namespace artwork
