// The requester's font: 60 cells of 16 x 16, codes 32 to 91, ten to a row.
#pragma once

#include "picture.h"

namespace artwork {

IndexedPicture GlyphSheet();

}  // namespace artwork
