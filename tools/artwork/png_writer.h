// PNG output for previews.
#pragma once

#include <string>

#include "picture.h"

namespace artwork {

// Writes `picture` as an 8-bit RGB PNG; throws on failure.
void WritePng(const std::string& path, const RgbPicture& picture);

}  // namespace artwork
