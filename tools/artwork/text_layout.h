// Lays out a line of the bitmap font as a shape.
#pragma once

#include <string_view>

#include "mask.h"

namespace artwork {

// How many pixels one design pixel of the font becomes, across and down.
struct FontScale {
  int x;
  int y;
};

// Width in pixels of `text` with one design pixel between characters.
int NaturalWidth(std::string_view text, FontScale scale);

// The text drawn at (x, y) of a new mask of the given size. Where `width` exceeds the text's
// natural width the gaps between characters grow to take up the difference, spaces three
// times as much as letter gaps, so the line spans exactly `width` pixels from x.
Mask LayOutText(std::string_view text, FontScale scale, int x, int y, int width, int maskWidth,
                int maskHeight);

}  // namespace artwork
