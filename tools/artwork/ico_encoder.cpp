/*
 * Encodes every image before writing the directory, since each entry needs its image's size and
 * offset. The image data must then follow in the same order as the entries.
 */
#include "ico_encoder.h"

#include "bmp_encoder.h"
#include "byte_writer.h"

namespace artwork {
namespace {

// An icon image: the information header counts the colour rows and the mask rows together.
std::vector<uint8_t> IconImage(const IndexedPicture& picture) {
  const std::vector<uint8_t> colours = PackIndexedRows(picture);
  // One bit per pixel, padded to whole 32-bit words: widths 16 and 32 both give 4 bytes.
  const size_t maskStride = (static_cast<size_t>(picture.width) + 31) / 32 * 4;
  // A zero bit in the AND mask means the pixel is opaque.
  const std::vector<uint8_t> opaque(maskStride * picture.height, 0);
  ByteWriter out;
  out.Append(InfoHeader(picture.width, 2 * picture.height, picture.bitsPerPixel,
                        static_cast<uint32_t>(colours.size() + opaque.size())));
  out.Append(PaletteQuads(picture.palette));
  out.Append(colours);
  out.Append(opaque);
  return out.Take();
}

}  // namespace

std::vector<uint8_t> EncodeIco(const std::vector<IndexedPicture>& images) {
  std::vector<std::vector<uint8_t>> encoded;
  for (const IndexedPicture& image : images) encoded.push_back(IconImage(image));
  ByteWriter out;
  out.U16(0);
  out.U16(1);
  out.U16(static_cast<uint32_t>(images.size()));
  // Data starts after the 6-byte header and one 16-byte entry per image, so at 70 for four images.
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const IndexedPicture& image = images[i];
    out.U8(static_cast<uint32_t>(image.width));
    out.U8(static_cast<uint32_t>(image.height));
    // 256 does not fit in this byte, so the format uses 0 for it.
    out.U8(image.bitsPerPixel == 4 ? 16 : 0);
    out.U8(0);
    out.U16(1);
    out.U16(static_cast<uint32_t>(image.bitsPerPixel));
    out.U32(static_cast<uint32_t>(encoded[i].size()));
    out.U32(offset);
    offset += static_cast<uint32_t>(encoded[i].size());
  }
  for (const std::vector<uint8_t>& image : encoded) out.Append(image);
  return out.Take();
}

}  // namespace artwork
