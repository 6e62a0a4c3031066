#include "text_paint.h"

#include <algorithm>

#include "dither.h"

namespace artwork {

void PaintText(IndexedPicture& picture, const Mask& text, int top, const TextShading& shading) {
  const int lastStep = static_cast<int>(shading.ramp.size()) - 1;
  const int lastRow = static_cast<int>(shading.rowLevels.size()) - 1;
  for (int y = 0; y < picture.height; ++y) {
    const int row = std::clamp(y - top, 0, lastRow);
    for (int x = 0; x < picture.width; ++x) {
      if (text.at(x, y)) {
        const int step = std::clamp(DitherStep(shading.rowLevels[row], x, y), 0, lastStep);
        picture.at(x, y) = shading.ramp[static_cast<size_t>(step)];
        if (shading.litEdge != 0 && (!text.at(x - 1, y) || !text.at(x, y - 1))) {
          picture.at(x, y) = shading.litEdge;
        } else if (shading.darkEdge != 0 && (!text.at(x + 1, y) || !text.at(x, y + 1))) {
          picture.at(x, y) = shading.darkEdge;
        }
      } else if (text.at(x - 1, y - 1)) {
        picture.at(x, y) = shading.shadow;
      }
    }
  }
}

}  // namespace artwork
