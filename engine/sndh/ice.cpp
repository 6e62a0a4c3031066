#include "engine/sndh/ice.h"

#include <algorithm>
#include <cstring>

#include "engine/sndh/ice_bits.h"
#include "engine/sndh/ice_codes.h"

namespace engine {
namespace {

constexpr size_t kCommonRatio = 8;

uint32_t Be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The original writes its output from the end towards the start, in place. Here the bytes are
// collected in that order and turned round at the end.
class IceDecoder {
 public:
  IceDecoder(IceBitReader& in, uint32_t length, std::vector<uint8_t>& out)
      : in_(in), length_(length), out_(out) {}

  bool Run() {
    if (!in_.Start()) return false;
    for (;;) {
      uint32_t hasRun = 0;
      if (!in_.Bit(hasRun) || (hasRun && !Literals())) return false;
      if (Left() == 0) return true;
      if (!Match()) return false;
    }
  }

 private:
  size_t Left() const { return length_ - out_.size(); }

  bool Literals() {
    uint32_t count = 0;
    if (!RunLength(count) || count > Left()) return false;
    for (uint32_t i = 0; i < count; ++i) {
      uint8_t byte = 0;
      if (!in_.Byte(byte)) return false;
      out_.push_back(byte);
    }
    return true;
  }

  bool RunLength(uint32_t& count) {
    uint32_t more = 0;
    if (!in_.Bit(more)) return false;
    if (!more) {
      count = 1;
      return true;
    }
    for (int i = 0; i < ice::kRunFieldCount; ++i) {
      const ice::RunField& f = ice::kRunFields[i];
      uint32_t v = 0;
      if (!in_.Bits(f.bits, v)) return false;
      if (v != (1u << f.bits) - 1 || i == ice::kRunFieldCount - 1) {
        count = f.base + v;
        return true;
      }
    }
    return false;
  }

  bool Ones(int max, int& ones) {
    ones = 0;
    uint32_t bit = 1;
    while (ones < max) {
      if (!in_.Bit(bit)) return false;
      if (!bit) break;
      ++ones;
    }
    return true;
  }

  bool Match() {
    int ones = 0;
    uint32_t extra = 0;
    if (!Ones(4, ones)) return false;
    const ice::LengthCode& lc = ice::kLengthCodes[ones];
    if (!in_.Bits(lc.extraBits, extra)) return false;
    const uint32_t length = lc.base + extra;
    uint32_t distance = 0;
    if (!(length == 2 ? ShortDistance(distance) : Distance(length, distance))) return false;
    if (length > Left() || distance > out_.size()) return false;
    const size_t at = out_.size();
    out_.resize(at + length);
    for (size_t i = at; i < at + length; ++i) out_[i] = out_[i - distance];
    return true;
  }

  bool ShortDistance(uint32_t& distance) {
    uint32_t far = 0, v = 0;
    if (!in_.Bit(far) || !in_.Bits(far ? 9 : 6, v)) return false;
    distance = v + (far ? ice::kShortNear + 1 : 1);
    return true;
  }

  bool Distance(uint32_t length, uint32_t& distance) {
    int ones = 0;
    uint32_t v = 0;
    if (!Ones(2, ones)) return false;
    const ice::GapCode& gc = ice::kGapCodes[ones];
    if (!in_.Bits(gc.bits, v)) return false;
    const int32_t gap = gc.base + static_cast<int32_t>(v);
    distance = gap < 0 ? 1 : length + static_cast<uint32_t>(gap);
    return true;
  }

  IceBitReader& in_;
  size_t length_;
  std::vector<uint8_t>& out_;
};

}  // namespace

bool IsIcePacked(const uint8_t* data, size_t length) {
  return data && length >= kIceHeaderSize && std::memcmp(data, "ICE!", 4) == 0;
}

std::optional<std::vector<uint8_t>> IceDepack(const uint8_t* data, size_t length,
                                              uint32_t maxUnpacked) {
  if (!IsIcePacked(data, length)) return std::nullopt;
  const uint32_t packed = Be32(data + 4);
  const uint32_t unpacked = Be32(data + 8);
  if (packed <= kIceHeaderSize || packed > length || unpacked > maxUnpacked ||
      unpacked > kIceMaxUnpacked) {
    return std::nullopt;
  }
  // Room for what packed data commonly becomes; a stream that makes more grows the buffer.
  std::vector<uint8_t> out;
  out.reserve(std::min<size_t>(unpacked, size_t{packed} * kCommonRatio));
  IceBitReader in(data + kIceHeaderSize, data + packed);
  IceDecoder decoder(in, unpacked, out);
  if (!decoder.Run()) return std::nullopt;
  std::reverse(out.begin(), out.end());
  // Then one bit says whether the ST picture post-pass was used; tunes never use it, and a
  // stream that ends before it has none.
  uint32_t picture = 0;
  if (in.Bit(picture) && picture) return std::nullopt;
  return out;
}

}  // namespace engine
