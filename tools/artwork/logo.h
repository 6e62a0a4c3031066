// The group logo: "TORVEX" in outlined chrome letters above the disk number.
#pragma once

#include "picture.h"

namespace artwork {

IndexedPicture Logo();

}  // namespace artwork
