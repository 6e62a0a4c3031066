#include "asset_files.h"

#include <fstream>
#include <iterator>

namespace test_support {

std::string AssetPath(const std::string& fileName) {
  return std::string(TORVEX_SOURCE_DIR) + "/assets/" + fileName;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le16(const std::vector<uint8_t>& b, size_t at) {
  return at + 2 <= b.size() ? b[at] | b[at + 1] << 8 : 0;
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return Le16(b, at) | Le16(b, at + 2) << 16;
}

int Bmp::Index(int x, int y) const {
  const size_t row = pixelOffset + Stride() * static_cast<size_t>(height - 1 - y);
  const size_t bit = static_cast<size_t>(x) * bitsPerPixel;
  const int byte = bytes.at(row + bit / 8);
  return (byte >> (8 - bitsPerPixel - bit % 8)) & ((1 << bitsPerPixel) - 1);
}

Colour Bmp::At(int x, int y) const {
  if (bitsPerPixel <= 8) return palette.at(static_cast<size_t>(Index(x, y)));
  const size_t at = pixelOffset + Stride() * static_cast<size_t>(height - 1 - y) + 3 * x;
  return {bytes.at(at + 2), bytes.at(at + 1), bytes.at(at)};
}

Bmp ReadBmp(const std::string& fileName) {
  Bmp bmp;
  bmp.bytes = ReadBytes(AssetPath(fileName));
  const std::vector<uint8_t>& b = bmp.bytes;
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return bmp;
  bmp.fileSize = Le32(b, 2);
  bmp.reserved = Le32(b, 6);
  bmp.pixelOffset = Le32(b, 10);
  bmp.infoSize = Le32(b, 14);
  bmp.width = static_cast<int>(Le32(b, 18));
  bmp.height = static_cast<int>(Le32(b, 22));
  bmp.planes = Le16(b, 26);
  bmp.bitsPerPixel = static_cast<int>(Le16(b, 28));
  bmp.compression = Le32(b, 30);
  bmp.imageSize = Le32(b, 34);
  if (bmp.bitsPerPixel <= 8) {
    for (size_t i = 0; i < (size_t{1} << bmp.bitsPerPixel); ++i) {
      const size_t at = 54 + 4 * i;
      if (at + 4 > b.size()) break;
      bmp.palette.push_back({b[at + 2], b[at + 1], b[at]});
      bmp.paletteFourthBytes.push_back(b[at + 3]);
    }
  }
  return bmp;
}

}  // namespace test_support
