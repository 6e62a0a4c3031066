#include "column_mask.h"

namespace artwork {

IndexedPicture ColumnMask() {
  IndexedPicture mask(256, 126, 1, {{0, 0, 0}, {255, 255, 255}});
  // Column 0 stays empty; each later column adds a dash above and below, and from column 8 on
  // the lower end reaches one dash further.
  for (int c = 1; c <= 16; ++c) {
    const int top = 60 - 4 * (c - 1);
    const int bottom = c <= 7 ? 60 + 4 * (c - 1) : 92 + 4 * (c - 8);
    for (int r = top; r <= bottom; r += 4) {
      for (int x = 15 * c; x <= 15 * c + 13; ++x) {
        mask.at(x, r) = 1;
        mask.at(x, r + 1) = 1;
      }
    }
  }
  return mask;
}

}  // namespace artwork
