#include "text_layout.h"

#include <stdexcept>
#include <string>

#include "bitmap_font.h"

namespace artwork {
namespace {

// A character the font lacks would silently become a gap, so it stops the generator instead.
int CharWidth(char c) {
  if (c == ' ') return kSpaceWidth;
  const Glyph g = FindGlyph(c);
  if (g.width == 0) throw std::runtime_error(std::string("the font has no glyph for ") + c);
  return g.width;
}

// How much a character and the gap after it stretch when the line is widened.
int Stretch(char c) {
  return c == ' ' ? 3 : 1;
}

void DrawGlyph(Mask& mask, const Glyph& g, FontScale scale, int x, int y) {
  for (int gy = 0; gy < kFontRows; ++gy) {
    for (int gx = 0; gx < g.width; ++gx) {
      if (g.Ink(gx, gy)) mask.Fill(x + gx * scale.x, y + gy * scale.y, scale.x, scale.y);
    }
  }
}

}  // namespace

int NaturalWidth(std::string_view text, FontScale scale) {
  if (text.empty()) return 0;
  int units = static_cast<int>(text.size()) - 1;
  for (char c : text) units += CharWidth(c);
  return units * scale.x;
}

Mask LayOutText(std::string_view text, FontScale scale, int x, int y, int width, int maskWidth,
                int maskHeight) {
  const int extra = width - NaturalWidth(text, scale);
  if (extra < 0) throw std::runtime_error("text too wide: " + std::string(text));
  int totalStretch = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) totalStretch += Stretch(text[i]);
  Mask mask(maskWidth, maskHeight);
  int pen = x;
  int stretchSoFar = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const int spread = totalStretch == 0 ? 0 : extra * stretchSoFar / totalStretch;
    const Glyph g = FindGlyph(text[i]);
    if (g.width > 0) DrawGlyph(mask, g, scale, pen + spread, y);
    pen += (CharWidth(text[i]) + 1) * scale.x;
    if (i + 1 < text.size()) stretchSoFar += Stretch(text[i]);
  }
  return mask;
}

}  // namespace artwork
