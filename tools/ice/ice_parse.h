// The cheapest sequence of literal runs and matches, in bits, for the reversed data.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ice_pack {

struct Token {
  bool literal;  // a run of `length` literal bytes, else a match
  uint32_t length;
  uint32_t distance;  // matches only
};

// nullopt when no parse keeps every literal run within the format's limit.
std::optional<std::vector<Token>> CheapestParse(const std::vector<uint8_t>& reversed);

}  // namespace ice_pack
