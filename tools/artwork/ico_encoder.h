// Windows icon files: a directory of palette images, each with an all-opaque AND mask.
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"

namespace artwork {

std::vector<uint8_t> EncodeIco(const std::vector<IndexedPicture>& images);

}  // namespace artwork
