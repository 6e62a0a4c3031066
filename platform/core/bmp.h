// Decoding of Windows BMP files held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/core/surface.h"

namespace platform {

// Uncompressed BMP of 1, 4, 8 or 24 bits per pixel, rows bottom-up (or top-down for a negative
// height), palettes of up to 2^bpp entries. Anything else, or any field pointing outside the
// `size` bytes, gives nothing.
std::optional<Surface> DecodeBmp(const uint8_t* data, size_t size);

// The file size that the header declares; 0 unless the block starts with "BM".
size_t DeclaredBmpSize(const uint8_t* data);

}  // namespace platform
