// Reading the committed asset files, and a small BMP reader of the tests' own, written apart from
// the generator's encoder so that the two cannot share a mistake.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

std::string AssetPath(const std::string& fileName);
std::vector<uint8_t> ReadBytes(const std::string& path);

uint32_t Le16(const std::vector<uint8_t>& b, size_t at);
uint32_t Le32(const std::vector<uint8_t>& b, size_t at);

struct Colour {
  int r, g, b;
  friend bool operator==(const Colour&, const Colour&) = default;
};

struct Bmp {
  std::vector<uint8_t> bytes;
  int width = 0, height = 0, bitsPerPixel = 0;
  uint32_t fileSize = 0, pixelOffset = 0, imageSize = 0, compression = 0, planes = 0;
  uint32_t reserved = 0, infoSize = 0;
  std::vector<Colour> palette;
  std::vector<uint8_t> paletteFourthBytes;

  size_t Stride() const { return (static_cast<size_t>(width) * bitsPerPixel + 31) / 32 * 4; }
  // Palette index of pixel (x, y), y = 0 the top row (stored last).
  int Index(int x, int y) const;
  Colour At(int x, int y) const;
};

Bmp ReadBmp(const std::string& fileName);

}  // namespace test_support
