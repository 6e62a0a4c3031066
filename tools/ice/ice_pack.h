// Packs data in the ICE 2.4 format ("ICE!", packed and unpacked lengths, then the bit stream
// the depacker reads backwards from the end) with a bit-cost optimal parse. Deterministic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ice_pack {

// nullopt only when the format cannot express the data: a literal run must end in a match at
// least every 33,037 bytes, and data without a repeated byte pair over that stretch has none.
std::optional<std::vector<uint8_t>> IcePack(const uint8_t* data, size_t length);

}  // namespace ice_pack
