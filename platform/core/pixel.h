// Colours as the program gives them (0x00BBGGRR) against pixels as surfaces hold them (0x00RRGGBB).
#pragma once

#include <cstdint>

namespace platform {

constexpr uint32_t kRgbMask = 0x00FFFFFFu;

constexpr uint32_t PixelFromColour(uint32_t colour) {
  return (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

constexpr int Red(uint32_t pixel) {
  return static_cast<int>(pixel >> 16 & 0xFFu);
}
constexpr int Green(uint32_t pixel) {
  return static_cast<int>(pixel >> 8 & 0xFFu);
}
constexpr int Blue(uint32_t pixel) {
  return static_cast<int>(pixel & 0xFFu);
}
constexpr uint32_t Pixel(int r, int g, int b) {
  return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

}  // namespace platform
