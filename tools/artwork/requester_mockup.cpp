#include "requester_mockup.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "column_mask.h"
#include "glyph_sheet.h"
#include "stock_strips.h"

namespace artwork {
namespace {

constexpr int kWidth = 544;
constexpr int kHeight = 320;
constexpr int kFrame = 20;

// The band's vertical gradient: 16 just inside the ends, 255 in the middle, black at the ends.
int BandLevel(int y) {
  const double t = y / 125.0;
  double v = 0;
  if (t < 0.0001) {
    v = 16 * t / 0.0001;
  } else if (t < 0.5) {
    v = 16 + 239 * (t - 0.0001) / 0.4999;
  } else if (t < 0.9999) {
    v = 255 - 239 * (t - 0.5) / 0.4999;
  } else {
    v = 16 * (1 - t) / 0.0001;
  }
  return static_cast<int>(v);
}

uint8_t Over(uint8_t below, int above, int level) {
  return static_cast<uint8_t>(below + (above - below) * level / 15);
}

constexpr uint8_t Rgb::*kParts[3] = {&Rgb::r, &Rgb::g, &Rgb::b};

// One history column: the three channels' dashes, each at the opacity of its level.
void DrawColumn(RgbPicture& screen, const IndexedPicture& mask, int left, const int levels[3]) {
  for (int channel = 0; channel < 3; ++channel) {
    const int level = levels[channel];
    for (int y = 0; y < 126; ++y) {
      const int v = BandLevel(y);
      for (int x = 0; x < 14; ++x) {
        if (mask.at(15 * level + x, y) == 0 || v == 0) continue;
        Rgb& c = screen.at(left + x, 97 + y);
        for (int part = 0; part < 3; ++part) {
          c.*kParts[part] = Over(c.*kParts[part], part == channel ? v : 0, level);
        }
      }
    }
  }
}

void DrawBand(RgbPicture& screen) {
  const IndexedPicture mask = ColumnMask();
  for (int age = 0; age < 31; ++age) {
    const double t = (kFrame - age) * 0.45;
    const int levels[3] = {std::clamp(static_cast<int>(8 + 7 * std::sin(t)), 1, 15),
                           std::clamp(static_cast<int>(6 + 6 * std::sin(1.7 * t + 1)), 1, 15),
                           std::clamp(static_cast<int>(5 + 5 * std::sin(0.6 * t + 2)), 1, 15)};
    DrawColumn(screen, mask, 514 - 16 * age, levels);
  }
}

void DrawRasterLine(RgbPicture& screen, const RgbPicture& strip, int y, int offset) {
  for (int x = 0; x < kWidth; ++x) screen.at(x, y) = strip.at(((x - offset) % 544 + 544) % 544, 0);
}

int Nearest(double v) {
  return static_cast<int>(std::nearbyint(v));
}

// One wave-text line, glyph by glyph, moving the shared phase as the requester does.
void DrawWaveLine(RgbPicture& screen, const RgbPicture& sheet, std::string_view text, int y,
                  int& phase) {
  const int len = static_cast<int>(text.size());
  for (int k = 0; k < len; ++k) {
    const int glyph = std::max(0, text[static_cast<size_t>(k)] - 32);
    const int gx = Nearest(8.0 * std::sin((4 * k + phase) / 44.0) + kWidth / 2 - 8 * len + 16 * k);
    const int gy = Nearest(y + 8.0 * std::sin((4 * k - phase) / 44.0));
    for (int j = 0; j < 16; ++j) {
      for (int i = 0; i < 16; ++i) {
        const Rgb c = sheet.at(16 * (glyph % 10) + i, 16 * (glyph / 10) + j);
        const int sx = gx + i, sy = gy + j;
        if (c == Rgb{} || sx < 0 || sy < 0 || sx >= kWidth || sy >= kHeight) continue;
        screen.at(sx, sy) = c;
      }
    }
    phase -= 4;
  }
}

}  // namespace

RgbPicture RequesterMockup() {
  RgbPicture screen(kWidth, kHeight);
  DrawBand(screen);
  const RgbPicture spectrum = SpectrumStrip();
  DrawRasterLine(screen, spectrum, 96, -8 * kFrame);
  DrawRasterLine(screen, spectrum, 224, 8 * kFrame);
  const RgbPicture sheet = ToRgb(GlyphSheet());
  int phase = -272 * kFrame;
  const std::pair<std::string_view, int> lines[] = {
      {"TORVEX CD 153", 32}, {"REMAKE BY BELMOT", 64}, {"               ", 140},
      {"F1 WINDOWED", 250},  {"F2 FULLSCREEN", 280},   {"", 300}};
  for (const auto& [text, y] : lines) DrawWaveLine(screen, sheet, text, y, phase);
  return screen;
}

}  // namespace artwork
