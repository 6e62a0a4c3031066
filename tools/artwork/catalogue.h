// Every file the generator writes, with pictures to preview it by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

namespace artwork {

struct Preview {
  std::string name;  // file name without extension
  RgbPicture picture;
};

struct Asset {
  std::string fileName;
  std::vector<uint8_t> bytes;
  std::vector<Preview> previews;  // enlarged where the picture is too small to judge
};

std::vector<Asset> BuildCatalogue();

}  // namespace artwork
