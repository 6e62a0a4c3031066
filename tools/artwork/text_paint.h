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
  // Edges lit from the top left and edges turned away from it; 0 leaves them to the rows.
  uint8_t litEdge = 0;
  uint8_t darkEdge = 0;
};

// Paints `text`, whose letters start at pixel row `top`, into `picture`.
void PaintText(IndexedPicture& picture, const Mask& text, int top, const TextShading& shading);

}  // namespace artwork
