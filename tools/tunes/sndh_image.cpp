/*
 * Builds the header of a tune file and joins it with code and music into an image of fixed size.
 */
#include "sndh_image.h"

#include <stdexcept>

namespace tunes {
namespace {

void Append(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::vector<uint8_t> SndhHeader(const HeaderTags& tags) {
  // Room for three 4-byte branches, filled in last because their displacement depends on the
  // header's length.
  std::vector<uint8_t> out(12);
  Append(out, "SNDH");
  for (const std::string& text : tags.texts) {
    Append(out, text);
    out.push_back(0);
  }
  if (tags.timeEntries > 0) {
    Append(out, "TIME");
    out.insert(out.end(), 2 * tags.timeEntries, 0);
    out.push_back(0);
  }
  Append(out, "HDNS");
  if (out.size() & 1) out.push_back(0);
  // Each branch lands on the matching entry of the code's own table, right after the header.
  const uint16_t displacement = static_cast<uint16_t>(out.size() - 2);
  // The 68000 counts a displacement from two bytes after the branch's start, so one value serves
  // all three: with a 64-byte header it is 62, and branch i lands on 64 + 4 * i.
  for (int i = 0; i < 3; ++i) {
    out[4 * i] = 0x60;
    out[4 * i + 1] = 0x00;
    out[4 * i + 2] = static_cast<uint8_t>(displacement >> 8);
    out[4 * i + 3] = static_cast<uint8_t>(displacement);
  }
  return out;
}

std::vector<uint8_t> TuneImage(const std::vector<uint8_t>& header, const std::vector<uint8_t>& code,
                               const std::vector<uint8_t>& music, size_t size) {
  std::vector<uint8_t> out = header;
  out.insert(out.end(), code.begin(), code.end());
  out.insert(out.end(), music.begin(), music.end());
  // Checked before resize, which would silently cut off the end.
  if (out.size() > size)
    throw std::runtime_error("the tune is " + std::to_string(out.size()) + " bytes, more than " +
                             std::to_string(size));
  out.resize(size, 0);
  return out;
}

}  // namespace tunes
