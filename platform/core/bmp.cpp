#include "platform/core/bmp.h"

#include <array>

#include "platform/core/pixel.h"

namespace platform {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

uint32_t U16(const uint8_t* p) {
  return p[0] | p[1] << 8;
}
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

struct Layout {
  int width = 0;
  int height = 0;
  bool bottomUp = true;
  int bitsPerPixel = 0;
  size_t stride = 0;
  size_t pixelOffset = 0;
  size_t paletteOffset = 0;
  uint32_t paletteEntries = 0;
};

bool KnownDepth(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}

// The information header's fields, checked for what this reader supports.
std::optional<Layout> ReadInfo(const uint8_t* data, size_t size) {
  if (size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M') return {};
  const uint8_t* info = data + kFileHeaderSize;
  const uint32_t infoSize = U32(info);
  const auto height = static_cast<int32_t>(U32(info + 8));
  Layout l;
  l.width = static_cast<int32_t>(U32(info + 4));
  l.bitsPerPixel = static_cast<int>(U16(info + 14));
  if (infoSize < kInfoHeaderSize || infoSize > size - kFileHeaderSize || U16(info + 12) != 1 ||
      !KnownDepth(l.bitsPerPixel) || U32(info + 16) != 0 || height == INT32_MIN) {
    return {};
  }
  l.height = height < 0 ? -height : height;
  l.bottomUp = height > 0;
  if (l.bitsPerPixel <= 8) {
    const uint32_t most = 1u << l.bitsPerPixel;
    const uint32_t used = U32(info + 32);  // 0: the depth's full palette
    if (used > most) return {};
    l.paletteEntries = used != 0 ? used : most;
  }
  l.paletteOffset = kFileHeaderSize + static_cast<size_t>(infoSize);
  l.pixelOffset = U32(data + 10);
  return l;
}

std::optional<Layout> ReadLayout(const uint8_t* data, size_t size) {
  std::optional<Layout> l = ReadInfo(data, size);
  if (!l || !ValidSurfaceSize(l->width, l->height)) return {};
  l->stride = (static_cast<size_t>(l->width) * l->bitsPerPixel + 31) / 32 * 4;
  const bool paletteFits =
      l->paletteOffset <= size && (size - l->paletteOffset) / 4 >= l->paletteEntries;
  const bool pixelsFit = l->pixelOffset <= size &&
                         (size - l->pixelOffset) / l->stride >= static_cast<size_t>(l->height);
  if (!paletteFits || !pixelsFit) return {};
  return l;
}

using Palette = std::array<uint32_t, 256>;

Palette ReadPalette(const uint8_t* data, const Layout& l) {
  Palette palette{};  // indices past the palette's end read as black
  const uint8_t* entry = data + l.paletteOffset;
  for (uint32_t i = 0; i < l.paletteEntries; ++i, entry += 4) {
    palette[i] = Pixel(entry[2], entry[1], entry[0]);
  }
  return palette;
}

void DecodeIndexedRow(const uint8_t* src, const Layout& l, const Palette& palette, uint32_t* out) {
  const int bits = l.bitsPerPixel;
  const int perByte = 8 / bits;
  const unsigned mask = (1u << bits) - 1;
  for (int x = 0; x < l.width; ++x) {
    const int shift = 8 - bits * (x % perByte + 1);
    out[x] = palette[src[x / perByte] >> shift & mask];
  }
}

void DecodeTrueColourRow(const uint8_t* src, int width, uint32_t* out) {
  for (int x = 0; x < width; ++x, src += 3) out[x] = Pixel(src[2], src[1], src[0]);
}

}  // namespace

std::optional<Surface> DecodeBmp(const uint8_t* data, size_t size) {
  if (data == nullptr) return {};
  const std::optional<Layout> layout = ReadLayout(data, size);
  if (!layout) return {};
  const Layout& l = *layout;
  const Palette palette = ReadPalette(data, l);
  Surface surface(l.width, l.height);
  for (int row = 0; row < l.height; ++row) {
    const uint8_t* src = data + l.pixelOffset + static_cast<size_t>(row) * l.stride;
    uint32_t* out = surface.Row(l.bottomUp ? l.height - 1 - row : row);
    if (l.bitsPerPixel == 24) {
      DecodeTrueColourRow(src, l.width, out);
    } else {
      DecodeIndexedRow(src, l, palette, out);
    }
  }
  return surface;
}

size_t DeclaredBmpSize(const uint8_t* data) {
  if (data == nullptr || data[0] != 'B' || data[1] != 'M') return 0;
  return U32(data + 2);
}

}  // namespace platform
