// In-memory pictures the generator draws into before they are encoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace artwork {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A palette picture: one palette index per pixel, top row first.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 8;
  std::vector<Rgb> palette;
  std::vector<uint8_t> pixels;

  IndexedPicture(int w, int h, int bits, std::vector<Rgb> colours)
      : width(w),
        height(h),
        bitsPerPixel(bits),
        palette(std::move(colours)),
        pixels(static_cast<size_t>(w) * h, 0) {}
  uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // Sets a pixel where (x, y) lies inside the picture; outside it nothing happens.
  void Put(int x, int y, int index) {
    if (x >= 0 && y >= 0 && x < width && y < height) at(x, y) = static_cast<uint8_t>(index);
  }
};

// A true-colour picture, top row first.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;

  RgbPicture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
  Rgb& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

RgbPicture ToRgb(const IndexedPicture& picture);

}  // namespace artwork
