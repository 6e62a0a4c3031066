#include "platform/tests/bmp_builder.h"

#include <cstdlib>

namespace platform::test {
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

std::vector<uint8_t> BuildBmp(const BmpSpec& spec) {
  const int rows = std::abs(spec.height);
  const size_t stride = (static_cast<size_t>(spec.width) * spec.bitsPerPixel + 31) / 32 * 4;
  const size_t offset = 54 + 4 * spec.palette.size();
  std::vector<uint8_t> out(offset + stride * rows, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<uint32_t>(out.size()));
  Put32(out, 10, static_cast<uint32_t>(offset));
  Put32(out, 14, 40);
  Put32(out, 18, static_cast<uint32_t>(spec.width));
  Put32(out, 22, static_cast<uint32_t>(spec.height));
  Put16(out, 26, 1);
  Put16(out, 28, static_cast<uint32_t>(spec.bitsPerPixel));
  Put32(out, 34, static_cast<uint32_t>(stride * rows));
  if (spec.bitsPerPixel <= 8 && spec.palette.size() < (size_t{1} << spec.bitsPerPixel)) {
    Put32(out, 46, static_cast<uint32_t>(spec.palette.size()));  // colours used
  }
  for (size_t i = 0; i < spec.palette.size(); ++i) Put32(out, 54 + 4 * i, spec.palette[i]);
  for (int y = 0; y < rows; ++y) {
    const int stored = spec.height > 0 ? rows - 1 - y : y;
    uint8_t* row = out.data() + offset + stride * stored;
    for (int x = 0; x < spec.width; ++x) {
      PutPixel(row, x, spec.bitsPerPixel, spec.pixels[static_cast<size_t>(y) * spec.width + x]);
    }
  }
  return out;
}

}  // namespace platform::test
