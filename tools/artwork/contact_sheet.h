// All previews on one picture, laid out in rows on a dark grey ground, below a still of the
// menu screen.
#pragma once

#include <vector>

#include "catalogue.h"

namespace artwork {

RgbPicture ContactSheet(const RgbPicture& menu, const std::vector<Asset>& assets);

}  // namespace artwork
