#include "requester/wave_text.h"

#include <cmath>

#include "common/program_wide.h"
#include "common/rounding.h"
#include "platform/platform.h"

int32_t wavePhase = 0;

namespace {

constexpr int kSheetSprite = 100;
constexpr int kGlyphSize = 16;
constexpr int kSheetColumns = 10;
constexpr int kSheetRows = 6;
constexpr int32_t kFirstCode = 32;
constexpr int32_t kGlyphCount = kSheetColumns * kSheetRows;

// Codes outside the sheet draw the blank glyph 0; numbers past 59 belong to other sprites.
int32_t GlyphFor(char16_t code) {
  const int32_t glyph = static_cast<int32_t>(code) - kFirstCode;
  return glyph < 0 || glyph >= kGlyphCount ? 0 : glyph;
}

// The phase counter wraps by design, so its sums are formed modulo 2^32.
int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrappingSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

float WaveOffset(int32_t angleSteps, int32_t divisor) {
  return static_cast<float>(8.0 * std::sin(static_cast<double>(angleSteps) / divisor));
}

}  // namespace

int32_t CutGlyphSheet(const uint8_t* glyphSheet) {
  platform::LoadSprite(kSheetSprite, glyphSheet);
  platform::DrawSprite(kSheetSprite, 0, 0);
  int32_t glyph = 0;
  for (int row = 0; row < kSheetRows; ++row) {
    for (int column = 0; column < kSheetColumns; ++column, ++glyph) {
      platform::GrabSprite(glyph, kGlyphSize * column, kGlyphSize * row, kGlyphSize, kGlyphSize);
      platform::SetSpriteKey(glyph, platform::kBlack);
    }
  }
  platform::ClearScreen(platform::kBlack);
  return 0;
}

int32_t DrawWaveText(const std::u16string& text, int32_t y, int32_t divisor) {
  const auto length = static_cast<int32_t>(text.size());
  const int32_t x0 = launchWidth / 2 - length * 32 / 2 / 2 - 16;
  int32_t d = 0;
  for (int32_t i = 1; i <= length; ++i) {
    const int32_t p = wavePhase;
    const float ax = WaveOffset(WrappingAdd(d, p), divisor);
    const float ay = WaveOffset(WrappingSub(d, p), divisor);
    const int32_t x = RoundHalfEven(static_cast<double>(ax) + x0 + kGlyphSize * i);
    const int32_t glyphY = RoundHalfEven(static_cast<double>(ay) + y);
    platform::DrawKeyedSprite(GlyphFor(text[static_cast<size_t>(i - 1)]), x, glyphY);
    d += 4;
    wavePhase = WrappingSub(wavePhase, 4);
  }
  return 0;
}
