#include "tools/ice/ice_pack.h"

#include <algorithm>

#include "engine/sndh/ice.h"
#include "engine/sndh/ice_codes.h"
#include "tools/ice/ice_bit_writer.h"
#include "tools/ice/ice_parse.h"

namespace ice_pack {
namespace {

namespace codes = engine::ice;

void WriteRunLength(IceBitWriter& w, uint32_t length) {
  if (length == 1) {
    w.Bit(0);
    return;
  }
  w.Bit(1);
  for (int i = 0; i < codes::kRunFieldCount; ++i) {
    const codes::RunField& f = codes::kRunFields[i];
    const uint32_t allOnes = (1u << f.bits) - 1;
    const uint32_t v = length - f.base;
    if (v < allOnes || i == codes::kRunFieldCount - 1) {
      w.Bits(v, f.bits);
      return;
    }
    w.Bits(allOnes, f.bits);
  }
}

void WriteMatch(IceBitWriter& w, const Token& t) {
  int code = 0;
  while (code < 4 && codes::kLengthCodes[code + 1].base <= t.length) ++code;
  const codes::LengthCode& lc = codes::kLengthCodes[code];
  for (int i = 0; i < lc.ones; ++i) w.Bit(1);
  if (lc.ones < 4) w.Bit(0);
  w.Bits(t.length - lc.base, lc.extraBits);
  if (t.length == 2) {
    const bool far = t.distance > codes::kShortNear;
    w.Bit(far);
    w.Bits(t.distance - (far ? codes::kShortNear + 1 : 1), far ? 9 : 6);
    return;
  }
  const int32_t gap = t.distance == 1 ? -1 : static_cast<int32_t>(t.distance - t.length);
  int pick = 1;  // the 5-bit field
  if (gap > 30) pick = gap <= 286 ? 0 : 2;
  const codes::GapCode& gc = codes::kGapCodes[pick];
  for (int i = 0; i < gc.ones; ++i) w.Bit(1);
  if (gc.ones < 2) w.Bit(0);
  w.Bits(static_cast<uint32_t>(gap - gc.base), gc.bits);
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace

std::optional<std::vector<uint8_t>> IcePack(const uint8_t* data, size_t length) {
  if (length > engine::kIceMaxUnpacked) return std::nullopt;
  const std::vector<uint8_t> reversed(std::make_reverse_iterator(data + length),
                                      std::make_reverse_iterator(data));
  const auto tokens = CheapestParse(reversed);
  if (!tokens) return std::nullopt;
  IceBitWriter w;
  size_t pos = 0;
  bool atBoundary = true;
  for (const Token& t : *tokens) {
    if (t.literal) {
      w.Bit(1);
      WriteRunLength(w, t.length);
      for (uint32_t i = 0; i < t.length; ++i) w.Byte(reversed[pos + i]);
      atBoundary = false;
    } else {
      if (atBoundary) w.Bit(0);
      WriteMatch(w, t);
      atBoundary = true;
    }
    pos += t.length;
  }
  if (atBoundary) w.Bit(0);
  w.Bit(0);  // no picture post-pass
  const std::vector<uint8_t> stream = w.Finish();
  std::vector<uint8_t> out = {'I', 'C', 'E', '!'};
  PutBe32(out, static_cast<uint32_t>(engine::kIceHeaderSize + stream.size()));
  PutBe32(out, static_cast<uint32_t>(length));
  out.insert(out.end(), stream.rbegin(), stream.rend());
  return out;
}

}  // namespace ice_pack
