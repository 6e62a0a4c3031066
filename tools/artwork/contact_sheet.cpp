/*
 * Arranges the pictures first and paints them afterwards, because the sheet's height is known only
 * once every picture has its place. Arrange fills a list of positions and hands back the height;
 * ContactSheet then makes the sheet, fills the ground and copies each picture pixel by pixel.
 */
#include "contact_sheet.h"

#include <algorithm>

namespace artwork {
namespace {

constexpr int kSheetWidth = 672;
constexpr int kGap = 8;
constexpr Rgb kGround{48, 48, 56};

struct Placed {
  // Points into the caller's stills or assets, so both must outlive the list.
  const RgbPicture* picture;
  int x, y;
};

// The stills one below the other, then the previews in rows left to right, starting a new row
// where the next one does not fit.
std::vector<Placed> Arrange(const std::vector<RgbPicture>& stills, const std::vector<Asset>& assets,
                            int& height) {
  std::vector<Placed> placed;
  int x = kGap, y = kGap, rowHeight = 0;
  for (const RgbPicture& still : stills) {
    placed.push_back({&still, (kSheetWidth - still.width) / 2, y});
    y += still.height + kGap;
  }
  for (const Asset& asset : assets) {
    for (const Preview& preview : asset.previews) {
      const RgbPicture& p = preview.picture;
      // The first test keeps a preview at the start of a row from wrapping again, which would
      // leave an empty row above it.
      if (x > kGap && x + p.width + kGap > kSheetWidth) {
        x = kGap;
        y += rowHeight + kGap;
        rowHeight = 0;
      }
      placed.push_back({&p, x, y});
      x += p.width + kGap;
      rowHeight = std::max(rowHeight, p.height);
    }
  }
  height = y + rowHeight + kGap;
  return placed;
}

}  // namespace

RgbPicture ContactSheet(const std::vector<RgbPicture>& stills, const std::vector<Asset>& assets) {
  int height = 0;
  const std::vector<Placed> placed = Arrange(stills, assets, height);
  RgbPicture sheet(kSheetWidth, height);
  std::fill(sheet.pixels.begin(), sheet.pixels.end(), kGround);
  for (const Placed& p : placed) {
    for (int y = 0; y < p.picture->height; ++y) {
      for (int x = 0; x < p.picture->width; ++x) sheet.at(p.x + x, p.y + y) = p.picture->at(x, y);
    }
  }
  return sheet;
}

}  // namespace artwork
