#include "bmp_encoder.h"

#include "byte_writer.h"

namespace artwork {
namespace {

size_t RowStride(int width, int bitsPerPixel) {
  return (static_cast<size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

std::vector<uint8_t> FileImage(int width, int height, int bitsPerPixel,
                               const std::vector<uint8_t>& palette,
                               const std::vector<uint8_t>& rows) {
  const uint32_t offset = 14 + 40 + static_cast<uint32_t>(palette.size());
  ByteWriter out;
  out.U8('B');
  out.U8('M');
  out.U32(offset + static_cast<uint32_t>(rows.size()));
  out.U16(0);
  out.U16(0);
  out.U32(offset);
  out.Append(InfoHeader(width, height, bitsPerPixel, static_cast<uint32_t>(rows.size())));
  out.Append(palette);
  out.Append(rows);
  return out.Take();
}

}  // namespace

std::vector<uint8_t> PackIndexedRows(const IndexedPicture& picture) {
  const int bits = picture.bitsPerPixel;
  const size_t stride = RowStride(picture.width, bits);
  std::vector<uint8_t> rows(stride * picture.height, 0);
  for (int y = 0; y < picture.height; ++y) {
    uint8_t* row = rows.data() + stride * (picture.height - 1 - y);
    for (int x = 0; x < picture.width; ++x) {
      const size_t bit = static_cast<size_t>(x) * bits;
      const int shift = 8 - bits - static_cast<int>(bit % 8);
      row[bit / 8] |= static_cast<uint8_t>((picture.at(x, y) & ((1 << bits) - 1)) << shift);
    }
  }
  return rows;
}

std::vector<uint8_t> InfoHeader(int width, int height, int bitsPerPixel, uint32_t imageBytes) {
  ByteWriter out;
  out.U32(40);
  out.U32(static_cast<uint32_t>(width));
  out.U32(static_cast<uint32_t>(height));
  out.U16(1);
  out.U16(static_cast<uint32_t>(bitsPerPixel));
  out.U32(0);
  out.U32(imageBytes);
  out.U32(0);
  out.U32(0);
  out.U32(0);
  out.U32(0);
  return out.Take();
}

std::vector<uint8_t> PaletteQuads(const std::vector<Rgb>& palette) {
  ByteWriter out;
  for (const Rgb& c : palette) {
    out.U8(c.b);
    out.U8(c.g);
    out.U8(c.r);
    out.U8(0);
  }
  return out.Take();
}

std::vector<uint8_t> EncodeBmp(const IndexedPicture& picture) {
  return FileImage(picture.width, picture.height, picture.bitsPerPixel,
                   PaletteQuads(picture.palette), PackIndexedRows(picture));
}

std::vector<uint8_t> EncodeBmp(const RgbPicture& picture) {
  const size_t stride = RowStride(picture.width, 24);
  std::vector<uint8_t> rows(stride * picture.height, 0);
  for (int y = 0; y < picture.height; ++y) {
    uint8_t* row = rows.data() + stride * (picture.height - 1 - y);
    for (int x = 0; x < picture.width; ++x) {
      const Rgb& c = picture.at(x, y);
      row[3 * x] = c.b;
      row[3 * x + 1] = c.g;
      row[3 * x + 2] = c.r;
    }
  }
  return FileImage(picture.width, picture.height, 24, {}, rows);
}

}  // namespace artwork
