// A still of the menu screen built from the pictures, to judge them together as a user sees them.
#pragma once

#include "picture.h"

namespace artwork {

// The 640 x 480 menu as on its first frame, with the meters at some made-up levels.
RgbPicture MenuMockup();

}  // namespace artwork
