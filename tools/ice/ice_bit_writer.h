// Writes the ICE 2.4 stream in the order the depacker reads it: bits fill a byte from the top,
// and a new bit byte is taken from the stream only when the previous one is used up, so literal
// bytes written meanwhile sit before it. The first byte read marks its last bit with a 1 below.
#pragma once

#include <cstdint>
#include <vector>

namespace ice_pack {

class IceBitWriter {
 public:
  void Bit(uint32_t bit) {
    if (left_ == 0) {
      slot_ = stream_.size();
      stream_.push_back(0);
      left_ = slot_ == 0 ? 7 : 8;
    }
    --left_;
    if (bit) stream_[slot_] |= static_cast<uint8_t>(1u << (left_ + (slot_ == 0 ? 1 : 0)));
  }
  // `count` bits of `value`, the most significant first.
  void Bits(uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) Bit((value >> i) & 1);
  }
  void Byte(uint8_t b) { stream_.push_back(b); }
  // The bytes in reading order, the first byte's end marker set.
  std::vector<uint8_t> Finish() {
    if (stream_.empty()) Bit(0);
    const int used = 7 - (slot_ == 0 ? left_ : 0);
    stream_[0] |= static_cast<uint8_t>(0x80u >> used);
    return stream_;
  }

 private:
  std::vector<uint8_t> stream_;
  size_t slot_ = 0;
  int left_ = 0;
};

}  // namespace ice_pack
