// The variable-length codes of ICE 2.4, shared by the depacker and the packer.
#pragma once

#include <cstdint>

namespace engine::ice {

// Literal run lengths after the "run follows" bit: a 0 bit for one byte, else a 1 bit and then
// fields tried in turn; a field holding all ones moves on to the next.
struct RunField {
  int bits;
  uint32_t base;  // run length = base + field value, when the field is not all ones
};
constexpr RunField kRunFields[] = {{2, 2}, {2, 5}, {3, 8}, {8, 15}, {15, 270}};
constexpr int kRunFieldCount = 5;
constexpr uint32_t kMaxRun = 270 + 32767;

// Match lengths: up to four 1 bits then a 0 (none after the fourth), then extra bits.
struct LengthCode {
  int ones;
  int extraBits;
  uint32_t base;
};
constexpr LengthCode kLengthCodes[] = {{0, 0, 2}, {1, 0, 3}, {2, 1, 4}, {3, 2, 6}, {4, 10, 10}};
constexpr uint32_t kMaxMatch = 10 + 1023;

// Distances of 2-byte matches: a 0 bit and 6 bits for 1..64, a 1 bit and 9 bits for 65..576.
constexpr uint32_t kShortNear = 64;
constexpr uint32_t kShortFar = 576;

// Longer matches code gap = distance - length: a prefix of up to two 1 bits picks a field;
// the 5-bit field's value 0 means distance 1 (a run of one byte).
struct GapCode {
  int ones;
  int bits;
  int32_t base;  // gap = base + field value
};
constexpr GapCode kGapCodes[] = {{0, 8, 31}, {1, 5, -1}, {2, 12, 287}};
constexpr uint32_t kMaxGap = 287 + 4095;

}  // namespace engine::ice
