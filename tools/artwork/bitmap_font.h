// The group's bitmap font: bold capitals, digits and a little punctuation, 7 rows tall and of
// varying width. Every drawn text in the artwork is built from these shapes.
#pragma once

#include <string_view>

namespace artwork {

constexpr int kFontRows = 7;
constexpr int kSpaceWidth = 3;  // design pixels a space advances, besides the letter gap

struct Glyph {
  int width = 0;  // design pixels
  const std::string_view* rows = nullptr;
  bool Ink(int x, int y) const { return rows[y][static_cast<size_t>(x)] == '#'; }
};

// The glyph of a character, or a glyph of width 0 where the font has none (space included).
Glyph FindGlyph(char c);

}  // namespace artwork
