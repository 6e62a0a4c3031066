#include "message_lines.h"

#include <array>
#include <stdexcept>

#include "bitmap_font.h"
#include "text_layout.h"
#include "text_paint.h"

namespace artwork {
namespace {

constexpr FontScale kScale{2, 2};
constexpr int kMargin = 2;  // blank columns left and right of the text
constexpr int kTextHeight = kFontRows * kScale.y;

struct LineDesign {
  int width;
  int height;
  int top;  // first row of the letters, chosen so that overlapping neighbours keep a gap
  std::array<Rgb, 3> shades;  // palette entries 1 to 3, darkest first
  std::string_view text;
};

constexpr Rgb Blue(uint8_t v) {
  return {0, 0, v};
}
constexpr Rgb Red(uint8_t v) {
  return {v, 0, 0};
}

constexpr LineDesign kLines[9] = {
    {507, 17, 1, {Blue(165), Blue(198), Blue(231)}, "WELCOME TO TORVEX COMPACT DISK NO. 153"},
    {616,
     20,
     1,
     {Blue(132), Blue(165), Blue(198)},
     "ON THIS DISK: GLIMMERQUAD, ORBWRANGLER, SKORPLEX"},
    {366, 15, 0, {Blue(99), Blue(132), Blue(165)}, "REMAKE CODE BY BELMOT (2026)"},
    {419, 17, 1, {Blue(66), Blue(99), Blue(132)}, "MUSIC: ZYNKO - GRAPHICS: FERALINE"},
    {303, 16, 0, {Red(66), Red(99), Red(132)}, "GREETINGS TO NOVAKRYPT"},
    {158, 16, 0, {Red(99), Red(132), Red(165)}, "AND QUARZLE!"},
    {237, 18, 1, {Red(132), Red(165), Red(198)}, "- TORVEX TORVEX -"},
    {234, 19, 2, {Red(165), Red(198), Red(231)}, "- TORVEX TORVEX -"},
    {234, 16, 0, {Red(198), Red(231), {231, 33, 33}}, "- TORVEX TORVEX -"},
};

// Lit top and left edges, shaded bottom and right edges and a dark seam across the middle:
// pressed metal in three shades.
TextShading LineShading() {
  return {{1, 2, 3}, {1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0}, 1, 3, 1};
}

}  // namespace

std::string_view MessageText(int line) {
  return kLines[line - 1].text;
}

IndexedPicture MessageLine(int line) {
  const LineDesign& d = kLines[line - 1];
  std::vector<Rgb> palette(16, Rgb{255, 255, 255});
  palette[0] = {0, 0, 0};
  for (int i = 0; i < 3; ++i)
    palette[static_cast<size_t>(i + 1)] = d.shades[static_cast<size_t>(i)];
  IndexedPicture picture(d.width, d.height, 4, palette);
  if (d.top + kTextHeight + 1 > d.height) throw std::runtime_error("message line too low");
  // One column is kept for the shadow at the right.
  const int span = d.width - 2 * kMargin - 1;
  const Mask text = LayOutText(d.text, kScale, kMargin, d.top, span, d.width, d.height);
  PaintText(picture, text, d.top, LineShading());
  return picture;
}

}  // namespace artwork
