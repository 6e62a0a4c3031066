// Colours blended along a row of key colours.
#pragma once

#include <vector>

#include "picture.h"

namespace artwork {

struct Key {
  double at;  // position 0 to 1
  Rgb colour;
};

// The colour at position t (0 to 1) of straight blends between keys sorted by position.
Rgb RampColour(const std::vector<Key>& keys, double t);

// n colours spread evenly from the first key to the last.
std::vector<Rgb> Ramp(const std::vector<Key>& keys, int n);

}  // namespace artwork
