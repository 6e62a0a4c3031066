#include "picture.h"

namespace artwork {

RgbPicture ToRgb(const IndexedPicture& picture) {
  RgbPicture out(picture.width, picture.height);
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    out.pixels[i] = picture.palette[picture.pixels[i]];
  return out;
}

}  // namespace artwork
