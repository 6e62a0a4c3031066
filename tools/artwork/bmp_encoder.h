// Windows BMP file images: uncompressed, bottom row first, rows padded to four bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"

namespace artwork {

// Rows of palette indices packed at the picture's depth (1, 4 or 8 bits), bottom row first.
std::vector<uint8_t> PackIndexedRows(const IndexedPicture& picture);

// The 40-byte information header, as BMP files and icon images both use it.
std::vector<uint8_t> InfoHeader(int width, int height, int bitsPerPixel, uint32_t imageBytes);

// The palette as blue, green, red, 0 quads.
std::vector<uint8_t> PaletteQuads(const std::vector<Rgb>& palette);

std::vector<uint8_t> EncodeBmp(const IndexedPicture& picture);
std::vector<uint8_t> EncodeBmp(const RgbPicture& picture);

}  // namespace artwork
