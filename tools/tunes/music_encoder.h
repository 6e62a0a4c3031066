// Lays a Score out as the music data that follows the replay code.
#pragma once

#include <cstdint>
#include <vector>

#include "score.h"

namespace tunes {

struct SampleSet {
  std::vector<std::vector<uint8_t>> samples;  // 8-bit unsigned, in the score's sample order
  std::vector<uint8_t> volumeSteps;           // 256 YM volumes for the sample values
};

// The YM clock the period table is tuned for.
constexpr double kYmClockHz = 2'000'000.0;

std::vector<uint8_t> EncodeMusic(const Score& score, const SampleSet& samples);

}  // namespace tunes
