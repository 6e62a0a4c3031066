// Paints laid-out text into a palette picture with row-by-row metallic shading and a drop shadow.
#pragma once

#include <cstdint>
#include <vector>

#include "mask.h"
#include "picture.h"

namespace artwork {

struct TextShading {
  // Palette indices from one end of the metal's ramp to the other.
  std::vector<uint8_t> ramp;
  // Fractional position in `ramp` for each pixel row of the letters, top first.
  std::vector<double> rowLevels;
  uint8_t shadow = 0;  // index of the shadow cast one pixel down and right
};

// Paints `text`, whose letters start at pixel row `top`, into `picture`.
void PaintText(IndexedPicture& picture, const Mask& text, int top, const TextShading& shading);

}  // namespace artwork
