// The requester's bitmap font and its sine-wave text.
#pragma once

#include <cstdint>
#include <string>

// Lowered by 4 for every glyph drawn; it wraps in two's complement and is never bounded.
extern int32_t wavePhase;

// Cuts the 160 x 96 sheet (ten 16 x 16 glyphs per row, codes 32 to 91) into sprites 0 to 59,
// keeping the sheet as sprite 100. Uses the back buffer as scratch and leaves it black.
int32_t CutGlyphSheet(const uint8_t* glyphSheet);
// Draws `text` centred on launchWidth, swaying sideways and riding a vertical wave around `y`;
// `divisor` sets the wavelength.
int32_t DrawWaveText(const std::u16string& text, int32_t y, int32_t divisor);
