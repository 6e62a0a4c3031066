// ICE 2.4 packed data: "ICE!", packed length (header included), unpacked length, both 32-bit
// big-endian, then a bit stream that is read backwards from the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

constexpr size_t kIceHeaderSize = 12;
constexpr uint32_t kIceMaxUnpacked = 16u << 20;

bool IsIcePacked(const uint8_t* data, size_t length);  // "ICE!" and a 12-byte header fits
// Unpacks ICE 2.4 data; nullopt on any inconsistency (lengths that lie, stream overrun).
// Never reads or writes outside its buffers; refuses unpacked lengths above `maxUnpacked`. The
// output grows with what the stream produces, never to a length the header claims in vain.
std::optional<std::vector<uint8_t>> IceDepack(const uint8_t* data, size_t length,
                                              uint32_t maxUnpacked = kIceMaxUnpacked);

}  // namespace engine
