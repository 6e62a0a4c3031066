#include "glyph_sheet.h"

#include "bitmap_font.h"
#include "colour_ramp.h"
#include "text_layout.h"
#include "text_paint.h"

namespace artwork {
namespace {

constexpr int kCell = 16;
constexpr FontScale kScale{2, 2};

// 1 to 6 red metal, dark to bright; 7 to 12 blue-grey metal, dark to light; 0 and 13 black;
// 14 the white glint on the top edge; 15 a spare white.
std::vector<Rgb> SheetPalette() {
  std::vector<Rgb> palette{{0, 0, 0}};
  for (const Rgb& c : Ramp({{0.0, {96, 0, 16}}, {0.5, {208, 24, 40}}, {1.0, {255, 176, 160}}}, 6)) {
    palette.push_back(c);
  }
  for (const Rgb& c :
       Ramp({{0.0, {40, 48, 72}}, {0.5, {112, 128, 160}}, {1.0, {216, 224, 240}}}, 6)) {
    palette.push_back(c);
  }
  palette.push_back({0, 0, 0});
  palette.push_back({255, 255, 255});
  palette.push_back({255, 255, 255});
  return palette;
}

// A white glint, red from bright to dark down to the middle, then blue-grey from dark to light.
TextShading GlyphShading() {
  return {{14, 6, 5, 4, 3, 2, 1, 7, 8, 9, 10, 11, 12},
          {0.0, 1.0, 1.6, 2.3, 3.0, 3.8, 4.6, 6.4, 7.2, 8.0, 8.8, 9.6, 10.6, 11.6},
          7};
}

}  // namespace

IndexedPicture GlyphSheet() {
  IndexedPicture sheet(10 * kCell, 6 * kCell, 4, SheetPalette());
  for (int n = 0; n < 60; ++n) {
    const char code = static_cast<char>(32 + n);
    const Glyph g = FindGlyph(code);
    if (g.width == 0) continue;
    const int left = (n % 10) * kCell + (kCell - (g.width * kScale.x + 1)) / 2;
    const int top = (n / 10) * kCell;
    const Mask glyph = LayOutText(std::string_view(&code, 1), kScale, left, top, g.width * kScale.x,
                                  sheet.width, sheet.height);
    PaintText(sheet, glyph, top, GlyphShading());
  }
  return sheet;
}

}  // namespace artwork
