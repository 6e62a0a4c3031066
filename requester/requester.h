// The start-up requester: runs in launch window 1 until F1, F2 or Escape, then closes its screen
// and the window and returns the user's choice.
#pragma once

#include <cstdint>
#include <string>

#include "common/program_wide.h"

// Needs window 1 open with a launchWidth x 320 screen, the sprite store and keyboard initialised,
// and no tune playing. The tune is passed on to StartMusic, the glyph sheet to CutGlyphSheet.
DisplayMode RunRequester(std::u16string line1, std::u16string line2, std::u16string line3,
                         std::u16string line4, std::u16string line5, std::u16string line6,
                         const uint8_t* tune, int32_t tuneSize, int32_t subTune,
                         const uint8_t* glyphSheet);
