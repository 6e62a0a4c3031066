// The logo's large letters, drawn from polygons on a 60 x 70 unit box each.
#pragma once

#include <string_view>

#include "mask.h"

namespace artwork {

constexpr int kLogoLetterUnits = 60;  // width of every letter
constexpr int kLogoLetterHeight = 70;
constexpr int kLogoGapUnits = 10;

struct LetterScale {
  double x;  // pixels per unit across
  double y;  // pixels per unit down
};

// Width in pixels of `text` (letters T, O, R, V, E, X) at the given scale.
int LogoTextWidth(std::string_view text, LetterScale scale);

// The letters set from (left, top) into a new mask of the given size.
Mask LogoLetters(std::string_view text, LetterScale scale, int left, int top, int maskWidth,
                 int maskHeight);

}  // namespace artwork
