// A two-level picture: which pixels a shape covers. Reads outside it are empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artwork {

class Mask {
 public:
  Mask(int width, int height)
      : width_(width), height_(height), on_(static_cast<size_t>(width) * height, 0) {}
  int width() const { return width_; }
  int height() const { return height_; }
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && on_[Index(x, y)] != 0;
  }
  void Set(int x, int y, bool on = true) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) on_[Index(x, y)] = on ? 1 : 0;
  }
  void Fill(int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) Set(i, j);
    }
  }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  int width_;
  int height_;
  std::vector<uint8_t> on_;
};

// Pixels within `radius` of the shape (a round brush), and the shape shrunk by the same measure.
Mask Grow(const Mask& shape, int radius);
Mask Shrink(const Mask& shape, int radius);

}  // namespace artwork
