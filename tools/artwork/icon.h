// The program's icon: three curved prongs in rainbow colours on black.
#pragma once

#include <vector>

#include "picture.h"

namespace artwork {

// 16 x 16 in 16 colours, 16 x 16 in 256 colours, 32 x 32 in 16 colours, 32 x 32 in 256 colours.
std::vector<IndexedPicture> IconImages();

}  // namespace artwork
