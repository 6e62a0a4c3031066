// A still of the start-up requester built from the glyph sheet, the column mask and the spectrum
// strip, to judge them as a user sees them.
#pragma once

#include "picture.h"

namespace artwork {

// The 544 x 320 requester some twenty frames in, with made-up channel levels.
RgbPicture RequesterMockup();

}  // namespace artwork
