// The 1-bit mask of stepped dashed columns that the level band's column sprites are cut through.
#pragma once

#include "picture.h"

namespace artwork {

IndexedPicture ColumnMask();

}  // namespace artwork
