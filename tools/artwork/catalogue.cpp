#include "catalogue.h"

#include "bmp_encoder.h"
#include "column_mask.h"
#include "engine_names.h"
#include "glyph_sheet.h"
#include "ico_encoder.h"
#include "icon.h"
#include "logo.h"
#include "message_lines.h"
#include "meter_bar.h"
#include "stock_strips.h"

namespace artwork {
namespace {

RgbPicture Zoomed(const RgbPicture& picture, int zx, int zy) {
  RgbPicture out(picture.width * zx, picture.height * zy);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) out.at(x, y) = picture.at(x / zx, y / zy);
  }
  return out;
}

std::string Stem(const std::string& fileName) {
  return fileName.substr(0, fileName.rfind('.'));
}

Asset Picture(const std::string& fileName, const IndexedPicture& picture, int zx = 1, int zy = 1) {
  return {fileName, EncodeBmp(picture), {{Stem(fileName), Zoomed(ToRgb(picture), zx, zy)}}};
}

Asset Strip(const std::string& fileName, const RgbPicture& strip) {
  return {fileName, EncodeBmp(strip), {{Stem(fileName), Zoomed(strip, 1, 16)}}};
}

Asset Icon() {
  const std::vector<IndexedPicture> images = IconImages();
  Asset asset{"torvex.ico", EncodeIco(images), {}};
  for (const IndexedPicture& image : images) {
    const int zoom = 128 / image.width;
    asset.previews.push_back(
        {"torvex-" + std::to_string(image.width) + "-" + std::to_string(image.bitsPerPixel) + "bpp",
         Zoomed(ToRgb(image), zoom, zoom)});
  }
  return asset;
}

}  // namespace

std::vector<Asset> BuildCatalogue() {
  std::vector<Asset> assets;
  assets.push_back(Picture("logo.bmp", Logo()));
  assets.push_back(Picture("meter-bar.bmp", MeterBar(), 16, 2));
  for (int line = 1; line <= 9; ++line) {
    assets.push_back(Picture("message-line-" + std::to_string(line) + ".bmp", MessageLine(line)));
  }
  assets.push_back(Picture("level-column-mask.bmp", ColumnMask()));
  assets.push_back(Picture("glyph-sheet.bmp", GlyphSheet(), 2, 2));
  assets.push_back(Strip("strip-colour-wheel.bmp", SpectrumStrip()));
  assets.push_back(Strip("strip-pulses.bmp", PulsesStrip()));
  assets.push_back(Strip("strip-grey.bmp", GreyStrip()));
  assets.push_back(Strip("strip-yellow.bmp", YellowStrip()));
  assets.push_back(Strip("strip-blue.bmp", BlueStrip()));
  assets.push_back({"engine-names.bin", EngineNames(), {}});
  assets.push_back(Icon());
  return assets;
}

}  // namespace artwork
