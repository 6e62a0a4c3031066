/*
 * Sets text by testing pixel centres against polygons. LogoLetters finds each character's shape,
 * converts the pixel to letter units and asks Ink whether the point is covered. LogoTextWidth uses
 * the same letter and gap units, so callers can place the text before drawing it.
 */
#include "logo_letters.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace artwork {
namespace {

struct Point {
  double x, y;
};

// A filled polygon, or one that cuts a hole into the letter.
struct Piece {
  std::vector<Point> corners;
  bool cut = false;
};

struct Letter {
  char code;
  std::vector<Piece> pieces;
};

Piece Box(double x0, double y0, double x1, double y1, bool cut = false) {
  return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, cut};
}

// Strokes are 20 units thick; bars 16 units high; outer corners bevelled by 12 units.
const std::vector<Letter>& Letters() {
  // Built once, on the first call, so the references FindLetter returns stay valid.
  static const std::vector<Letter> letters = {
      {'T', {Box(0, 0, 60, 16), Box(20, 0, 40, 70)}},
      {'O',
       {{{{12, 0}, {48, 0}, {60, 12}, {60, 58}, {48, 70}, {12, 70}, {0, 58}, {0, 12}}},
        Box(20, 16, 40, 54, true)}},
      {'R',
       {Box(0, 0, 20, 70),
        {{{0, 0}, {48, 0}, {60, 12}, {60, 30}, {48, 42}, {0, 42}}},
        Box(20, 14, 40, 28, true),
        {{{24, 38}, {45, 38}, {61, 70}, {40, 70}}}}},
      {'V', {{{{0, 0}, {20, 0}, {30, 44}, {40, 0}, {60, 0}, {42, 70}, {18, 70}}}}},
      {'E',
       {Box(0, 0, 60, 70), Box(20, 16, 60, 27, true), Box(20, 43, 60, 54, true),
        Box(46, 27, 60, 43, true)}},
      {'X', {{{{0, 0}, {21, 0}, {60, 70}, {39, 70}}}, {{{39, 0}, {60, 0}, {21, 70}, {0, 70}}}}},
  };
  return letters;
}

const Letter& FindLetter(char code) {
  for (const Letter& l : Letters()) {
    if (l.code == code) return l;
  }
  throw std::runtime_error(std::string("the logo has no letter ") + code);
}

// Even-odd rule: a point is inside when a ray to its right crosses the outline an odd number
// of times.
bool Inside(const std::vector<Point>& corners, Point p) {
  bool inside = false;
  // Starts with the edge from the last corner to the first, which closes the outline.
  for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Point& a = corners[i];
    const Point& b = corners[j];
    // The first test passes only if the edge's ends lie on different sides of p.y. This skips
    // level edges, which would divide by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

bool Ink(const Letter& letter, Point p) {
  bool ink = false;
  for (const Piece& piece : letter.pieces) {
    if (!Inside(piece.corners, p)) continue;
    // A hole wins over every filled piece, wherever it stands in the list.
    if (piece.cut) return false;
    ink = true;
  }
  return ink;
}

}  // namespace

int LogoTextWidth(std::string_view text, LetterScale scale) {
  // The last letter has no gap after it: six letters are 6 * 70 - 10 = 410 units, or 558 pixels at
  // 1.36.
  const double units =
      static_cast<double>(text.size()) * (kLogoLetterUnits + kLogoGapUnits) - kLogoGapUnits;
  return static_cast<int>(std::lround(units * scale.x));
}

Mask LogoLetters(std::string_view text, LetterScale scale, int left, int top, int maskWidth,
                 int maskHeight) {
  Mask mask(maskWidth, maskHeight);
  for (size_t i = 0; i < text.size(); ++i) {
    const Letter& letter = FindLetter(text[i]);
    const double origin =
        left + static_cast<double>(i) * (kLogoLetterUnits + kLogoGapUnits) * scale.x;
    for (int y = top; y < top + kLogoLetterHeight * scale.y && y < maskHeight; ++y) {
      // The two extra pixels make room for the leg of the R, which reaches unit 61 of a 60-unit
      // box.
      for (int x = static_cast<int>(origin); x < origin + kLogoLetterUnits * scale.x + 2; ++x) {
        // Samples the middle of the pixel: with origin 126.2, pixel 126 is tested at 0.3 / 1.36,
        // about 0.22 units.
        const Point p{(x + 0.5 - origin) / scale.x, (y + 0.5 - top) / scale.y};
        if (Ink(letter, p)) mask.Set(x, y);
      }
    }
  }
  return mask;
}

}  // namespace artwork
