// Builds small BMP files in memory for test fixtures.
#pragma once

#include <cstdint>
#include <vector>

namespace test_support {

// A 24-bit bottom-up BMP of w x h; pixels are 0x00RRGGBB, rows top first.
std::vector<uint8_t> Bmp24(int w, int h, const std::vector<uint32_t>& pixels);

}  // namespace test_support
