#include "message_lines.h"

#include <array>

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
    {507, 17, {Blue(165), Blue(198), Blue(231)}, "TORVEX PROUDLY PRESENTS CD 153!"},
    {616, 20, {Blue(132), Blue(165), Blue(198)}, "ON THIS DISK: GLIMMERQUAD, ORBWRANGLER 2"},
    {366, 15, {Blue(99), Blue(132), Blue(165)}, "REMAKE CODED BY BELMOT"},
    {419, 17, {Blue(66), Blue(99), Blue(132)}, "MUSIC: ZYNKO - LOGO: FERALINE"},
    {303, 16, {Red(66), Red(99), Red(132)}, "GREETINGS TO NOVAKRYPT"},
    {158, 16, {Red(99), Red(132), Red(165)}, "AND QUARZLE"},
    {237, 18, {Red(132), Red(165), Red(198)}, "TORVEX TORVEX"},
    {234, 19, {Red(165), Red(198), Red(231)}, "TORVEX TORVEX"},
    {234, 16, {Red(198), Red(231), {231, 33, 33}}, "TORVEX TORVEX"},
};

// Bright upper half, a dark band just below the middle, and a darker lower half: polished metal.
TextShading LineShading() {
  return {{1, 2, 3}, {1.2, 2.0, 2.0, 1.9, 1.7, 1.5, 1.2, 0.4, 0.6, 0.9, 1.1, 1.0, 0.7, 0.3}, 1};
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
  const int top = (d.height - kTextHeight - 1) / 2;
  // One column is kept for the shadow at the right.
  const int span = d.width - 2 * kMargin - 1;
  const Mask text = LayOutText(d.text, kScale, kMargin, top, span, d.width, d.height);
  PaintText(picture, text, top, LineShading());
  return picture;
}

}  // namespace artwork
