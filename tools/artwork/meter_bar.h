// The 3 x 62 colour bar of the menu's level meters.
#pragma once

#include "picture.h"

namespace artwork {

IndexedPicture MeterBar();

}  // namespace artwork
