// All previews on one picture, laid out in rows on a dark grey ground, below stills of the
// screens.
#pragma once

#include <vector>

#include "catalogue.h"

namespace artwork {

RgbPicture ContactSheet(const std::vector<RgbPicture>& stills, const std::vector<Asset>& assets);

}  // namespace artwork
