/*
 * Draws the logo by turning shapes into masks and painting palette indexes through them. The name
 * goes from polygon letters to a rounded, then slanted mask, and its chrome is painted first.
 * Outlines and shadow then fill pixels still at index 0, so their order decides which one shows.
 * The disk number and the sparkles are laid over the result. The indexes come from the constants
 * below, which LogoPalette must follow in the same order, and a last check throws if the entries
 * in use differ from that plan.
 */
#include "logo.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

#include "bitmap_font.h"
#include "colour_ramp.h"
#include "dither.h"
#include "logo_letters.h"
#include "text_layout.h"

namespace artwork {
namespace {

constexpr int kWidth = 641;
constexpr int kHeight = 135;

// Palette plan: 0 black, then the chrome ramp, the outline, the disk-number ramp and the shadow.
constexpr int kChromeFirst = 1;
constexpr int kChromeCount = 24;
constexpr int kOutlineDark = kChromeFirst + kChromeCount;  // 25
constexpr int kOutlineLight = kOutlineDark + 1;
constexpr int kOutlineEdge = kOutlineLight + 1;
constexpr int kMagentaFirst = kOutlineEdge + 1;  // 28
constexpr int kMagentaCount = 8;
constexpr int kShadow = kMagentaFirst + kMagentaCount;  // 36
constexpr int kUsedEntries = kShadow + 1;

constexpr LetterScale kNameScale{1.36, 1.3};
constexpr int kNameTop = 6;
// 70 units at 1.3 give 91 rows, so the baseline used for slanting is row 97.
constexpr int kNameHeight = static_cast<int>(kLogoLetterHeight * kNameScale.y);
constexpr double kSlant = 0.22;  // pixels the letters lean right per row upwards

constexpr FontScale kNumberScale{4, 3};
constexpr int kNumberTop = 108;
constexpr int kNumberHeight = kFontRows * kNumberScale.y;

std::vector<Rgb> LogoPalette() {
  std::vector<Rgb> palette{{0, 0, 0}};
  const std::vector<Rgb> chrome = Ramp({{0.0, {36, 0, 28}},
                                        {0.22, {150, 0, 24}},
                                        {0.42, {236, 24, 56}},
                                        {0.58, {214, 0, 168}},
                                        {0.8, {255, 128, 232}},
                                        {1.0, {255, 255, 255}}},
                                       kChromeCount);
  palette.insert(palette.end(), chrome.begin(), chrome.end());
  palette.push_back({48, 0, 72});
  palette.push_back({240, 200, 255});
  palette.push_back({128, 0, 120});
  const std::vector<Rgb> magenta =
      Ramp({{0.0, {72, 0, 64}}, {0.6, {220, 0, 200}}, {1.0, {255, 176, 248}}}, kMagentaCount);
  palette.insert(palette.end(), magenta.begin(), magenta.end());
  palette.push_back({28, 0, 40});
  // Pads entries 37 to 255, which no pixel may use, with white.
  palette.resize(256, Rgb{255, 255, 255});
  return palette;
}

// Rounds the blocky letters: convex corners by an opening, inner corners by a closing.
Mask Rounded(const Mask& blocky, int radius) {
  // With radius 3, the opening shrinks and grows by 3, then the closing grows and shrinks by 2.
  // Swapping the pairs would change which corners are rounded first.
  return Shrink(Grow(Grow(Shrink(blocky, radius), radius), radius - 1), radius - 1);
}

Mask Slanted(const Mask& upright, int baseline, double slant) {
  Mask out(upright.width(), upright.height());
  for (int y = 0; y < out.height(); ++y) {
    // The baseline row stays put and the top row moves furthest: 91 rows up at 0.22 is 20 pixels.
    // Reading from x - shift needs no bounds check because a mask is empty outside its edges.
    const int shift = static_cast<int>(std::lround((baseline - y) * slant));
    for (int x = 0; x < out.width(); ++x) out.Set(x, y, upright.at(x - shift, y));
  }
  return out;
}

Mask Shifted(const Mask& shape, int dx, int dy) {
  Mask out(shape.width(), shape.height());
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) out.Set(x, y, shape.at(x - dx, y - dy));
  }
  return out;
}

Mask NameShape() {
  const char* name = "TORVEX";
  const int width = LogoTextWidth(name, kNameScale);
  const int slantWidth = static_cast<int>(kNameHeight * kSlant);
  // Counts the lean as part of the width so that the slanted name is centred: (641 - 558 - 20) / 2
  // is 31.
  const int left = (kWidth - width - slantWidth) / 2;
  const Mask upright = LogoLetters(name, kNameScale, left, kNameTop, kWidth, kHeight);
  return Slanted(Rounded(upright, 3), kNameTop + kNameHeight, kSlant);
}

// Sky above the horizon, white fading to magenta; ground below it, dark red brightening.
double ChromeLevel(double t) {
  constexpr double kHorizon = 0.56;
  // The level falls from 1.0 at the top to 0.58 just above the horizon, then drops at once to 0.04
  // and climbs to 0.46 at the bottom. That jump makes the hard line across the letters.
  if (t < kHorizon) return 1.0 - 0.42 * std::pow(t / kHorizon, 1.7);
  return 0.04 + 0.42 * ((t - kHorizon) / (1.0 - kHorizon));
}

// Light from the top left: edges facing it are brighter, edges facing away darker.
double Bevel(const Mask& shape, int x, int y) {
  // Looks outwards one diagonal step at a time, so the nearer edge decides; at equal distance the
  // bright side wins. Pixels with no edge within three steps keep their level.
  for (int k = 1; k <= 3; ++k) {
    if (!shape.at(x - k, y - k)) return 0.18;
    if (!shape.at(x + k, y + k)) return -0.14;
  }
  return 0.0;
}

void PaintChrome(IndexedPicture& logo, const Mask& name) {
  for (int y = 0; y < kHeight; ++y) {
    const double t = std::clamp((y - kNameTop) / static_cast<double>(kNameHeight - 1), 0.0, 1.0);
    for (int x = 0; x < kWidth; ++x) {
      if (!name.at(x, y)) continue;
      const double level = std::clamp(ChromeLevel(t) + Bevel(name, x, y), 0.0, 1.0);
      // A level of 0.5 becomes 11.5, which paints step 11 on half the pixels of the dither pattern
      // and step 12 on the other half.
      const int step = std::min(DitherStep(level * (kChromeCount - 1), x, y), kChromeCount - 1);
      logo.at(x, y) = static_cast<uint8_t>(kChromeFirst + step);
    }
  }
}

// Paints `index` wherever `shape` is set and the picture is still black.
void Underlay(IndexedPicture& logo, const Mask& shape, int index) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Index 0 means unpainted here, so a grown shape adds only the ring outside what is already
      // there.
      if (shape.at(x, y) && logo.at(x, y) == 0) logo.at(x, y) = static_cast<uint8_t>(index);
    }
  }
}

void PaintMagenta(IndexedPicture& logo, int x, int y, double level) {
  const int step = std::clamp(DitherStep(level * (kMagentaCount - 1), x, y), 0, kMagentaCount - 1);
  logo.at(x, y) = static_cast<uint8_t>(kMagentaFirst + step);
}

// The disk number, with a rule on either side that fades out towards the picture's edges.
void PaintDiskNumber(IndexedPicture& logo) {
  const char* number = "CD 153";
  const int width = NaturalWidth(number, kNumberScale);
  const int left = (kWidth - width) / 2;
  const Mask text = LayOutText(number, kNumberScale, left, kNumberTop, width, kWidth, kHeight);
  // The shadow goes down before the digits, which overwrite it where the two overlap.
  Underlay(logo, Shifted(text, 2, 2), kShadow);
  for (int y = kNumberTop; y < kNumberTop + kNumberHeight; ++y) {
    const double t = (y - kNumberTop) / static_cast<double>(kNumberHeight - 1);
    for (int x = 0; x < kWidth; ++x) {
      if (!text.at(x, y)) continue;
      // Pixels with nothing to their left or above get full brightness as a lit edge; the rest
      // fade from 0.85 in the top row to 0.10 in the bottom one.
      const bool lit = !text.at(x - 1, y) || !text.at(x, y - 1);
      PaintMagenta(logo, x, y, lit ? 1.0 : 0.85 - 0.75 * t);
    }
  }
  const int ruleY = kNumberTop + kNumberHeight / 2 - 1;
  // The left rule ends at x = 25 wherever the text starts: left - 16 - (left - 41).
  const int reach = left - 40;
  for (int d = 0; d < reach; ++d) {
    const double level = 1.0 - static_cast<double>(d) / reach;
    for (int y = ruleY; y < ruleY + 2; ++y) {
      PaintMagenta(logo, left - 16 - d, y, level);
      PaintMagenta(logo, left + width + 14 + d, y, level);
    }
  }
}

// A four-pointed sparkle on the chrome: white at the heart, its rays fading through pink.
void PaintGlint(IndexedPicture& logo, int cx, int cy, int reach) {
  constexpr int kWhite = kChromeFirst + kChromeCount - 1;
  logo.Put(cx, cy, kWhite);
  for (int d = 1; d <= reach; ++d) {
    // With reach 6, steps 1 to 3 are white, and of the dimmer steps 4 to 6 only 5 is drawn. Both
    // indexes lie in the chrome ramp, so sparkles need no palette entries of their own.
    const int index = d <= reach / 2 ? kWhite : kWhite - 4;
    for (auto [dx, dy] : {std::pair{d, 0}, {-d, 0}, {0, d}, {0, -d}}) {
      // The outer half of each ray is dotted, as if it were too faint to draw whole.
      if (d > reach / 2 && d % 2 == 0) continue;
      logo.Put(cx + dx, cy + dy, index);
    }
  }
  for (auto [dx, dy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) {
    logo.Put(cx + dx, cy + dy, kWhite - 2);
  }
}

// Sparkles where the light catches corners of the letters, given in letter units.
void PaintGlints(IndexedPicture& logo) {
  struct Glint {
    int letter;
    double ux, uy;
    int reach;
  };
  constexpr Glint kGlints[] = {{0, 1, 1, 6}, {2, 52, 2, 6}, {5, 58, 68, 10}};
  const int width = LogoTextWidth("TORVEX", kNameScale);
  // Must give the same left edge as NameShape, or the sparkles miss their corners.
  const int left = (kWidth - width - static_cast<int>(kNameHeight * kSlant)) / 2;
  for (const Glint& g : kGlints) {
    const double y = kNameTop + g.uy * kNameScale.y;
    // Adds the lean at that height, as Slanted does. The second sparkle has y = 6 + 2 * 1.3 = 8.6
    // and x = 31 + 192 * 1.36 + 88.4 * 0.22, about 311.6, so it lands on (311, 8).
    const double x = left + (g.letter * (kLogoLetterUnits + kLogoGapUnits) + g.ux) * kNameScale.x +
                     (kNameTop + kNameHeight - y) * kSlant;
    PaintGlint(logo, static_cast<int>(x), static_cast<int>(y), g.reach);
  }
}

void CheckUsedEntries(const IndexedPicture& logo) {
  const std::set<uint8_t> used(logo.pixels.begin(), logo.pixels.end());
  // The set is sorted, so 37 different entries with 36 as the highest means that each of 0 to 36
  // occurs.
  if (used.size() != kUsedEntries || *used.rbegin() != kUsedEntries - 1) {
    throw std::runtime_error("logo uses " + std::to_string(used.size()) + " palette entries");
  }
}

}  // namespace

IndexedPicture Logo() {
  IndexedPicture logo(kWidth, kHeight, 8, LogoPalette());
  const Mask name = NameShape();
  PaintChrome(logo, name);
  // The smallest outline must come first: a wider one painted earlier would take the pixels of
  // those inside it.
  Underlay(logo, Grow(name, 1), kOutlineDark);
  Underlay(logo, Grow(name, 3), kOutlineLight);
  Underlay(logo, Grow(name, 4), kOutlineEdge);
  Underlay(logo, Shifted(Grow(name, 4), 5, 5), kShadow);
  PaintDiskNumber(logo);
  PaintGlints(logo);
  CheckUsedEntries(logo);
  return logo;
}

}  // namespace artwork
