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

// Bits each part of the stream costs; shared with the writer's tests of the parse.
uint32_t RunBits(uint32_t length);  // after the "run follows" bit
uint32_t MatchBits(uint32_t length, uint32_t distance);

}  // namespace ice_pack
