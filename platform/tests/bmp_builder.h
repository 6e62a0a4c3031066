// Builds BMP files in memory for tests.
#pragma once

#include <cstdint>
#include <vector>

namespace test_support {

struct BmpPicture {
  int width = 0;
  int height = 0;  // positive: stored bottom row first
  int bitsPerPixel = 8;
  std::vector<uint32_t> palette;  // 0x00RRGGBB entries
  // Top row first: palette indices, or 0x00RRGGBB for 24 bits per pixel.
  std::vector<uint32_t> pixels;
};

std::vector<uint8_t> BuildBmp(const BmpPicture& picture);

}  // namespace test_support
