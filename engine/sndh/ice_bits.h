// The ICE 2.4 bit stream: bytes read backwards from the end of the packed data, bits taken
// from the top of each byte; a 1 below the last data bit of a byte marks where it ends.
#pragma once

#include <cstdint>

namespace engine {

class IceBitReader {
 public:
  IceBitReader(const uint8_t* begin, const uint8_t* end) : begin_(begin), pos_(end) {}
  // The first byte carries its own end marker; false when there is none.
  bool Start() { return Byte(bits_); }
  bool Byte(uint8_t& out) {
    if (pos_ == begin_) return false;
    out = *--pos_;
    return true;
  }
  bool Bit(uint32_t& bit) {
    const uint32_t carry = bits_ >> 7;
    bits_ = static_cast<uint8_t>(bits_ << 1);
    if (bits_ != 0) {
      bit = carry;
      return true;
    }
    uint8_t next = 0;
    if (!Byte(next)) return false;
    bit = next >> 7;
    bits_ = static_cast<uint8_t>(next << 1 | carry);
    return true;
  }
  // `count` bits, the first read the most significant.
  bool Bits(int count, uint32_t& value) {
    value = 0;
    for (int i = 0; i < count; ++i) {
      uint32_t bit = 0;
      if (!Bit(bit)) return false;
      value = value << 1 | bit;
    }
    return true;
  }

 private:
  const uint8_t* begin_;
  const uint8_t* pos_;
  uint8_t bits_ = 0;
};

}  // namespace engine
