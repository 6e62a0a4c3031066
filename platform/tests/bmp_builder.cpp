#include "platform/tests/bmp_builder.h"

#include <cstdlib>

namespace test_support {
namespace {

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = v & 0xFF;
  out[at + 1] = v >> 8 & 0xFF;
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  Put16(out, at, v & 0xFFFF);
  Put16(out, at + 2, v >> 16);
}

void PutPixel(uint8_t* row, int x, int bits, uint32_t value) {
  if (bits == 24) {
    row[3 * x] = value & 0xFF;
    row[3 * x + 1] = value >> 8 & 0xFF;
    row[3 * x + 2] = value >> 16 & 0xFF;
    return;
  }
  const int perByte = 8 / bits;
  const int shift = 8 - bits * (x % perByte + 1);
  row[x / perByte] |= static_cast<uint8_t>(value << shift);
}

}  // namespace

std::vector<uint8_t> BuildBmp(const BmpPicture& picture) {
  const int rows = std::abs(picture.height);
  const size_t stride = (static_cast<size_t>(picture.width) * picture.bitsPerPixel + 31) / 32 * 4;
  const size_t offset = 54 + 4 * picture.palette.size();
  std::vector<uint8_t> out(offset + stride * rows, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<uint32_t>(out.size()));
  Put32(out, 10, static_cast<uint32_t>(offset));
  Put32(out, 14, 40);
  Put32(out, 18, static_cast<uint32_t>(picture.width));
  Put32(out, 22, static_cast<uint32_t>(picture.height));
  Put16(out, 26, 1);
  Put16(out, 28, static_cast<uint32_t>(picture.bitsPerPixel));
  Put32(out, 34, static_cast<uint32_t>(stride * rows));
  if (picture.bitsPerPixel <= 8 && picture.palette.size() < (size_t{1} << picture.bitsPerPixel)) {
    Put32(out, 46, static_cast<uint32_t>(picture.palette.size()));  // colours used
  }
  for (size_t i = 0; i < picture.palette.size(); ++i) Put32(out, 54 + 4 * i, picture.palette[i]);
  for (int y = 0; y < rows; ++y) {
    const int stored = picture.height > 0 ? rows - 1 - y : y;
    uint8_t* row = out.data() + offset + stride * stored;
    for (int x = 0; x < picture.width; ++x) {
      PutPixel(row, x, picture.bitsPerPixel,
               picture.pixels[static_cast<size_t>(y) * picture.width + x]);
    }
  }
  return out;
}

}  // namespace test_support
