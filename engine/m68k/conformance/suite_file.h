// Reader for the single-step test files: initial and final processor state, memory words and
// the total cycle count of one instruction per test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace m68k::conformance {

struct State {
  uint32_t d[8];
  uint32_t a[7];
  uint32_t usp, ssp, sr, pc;
  uint32_t prefetch[2];
  std::vector<std::pair<uint32_t, uint16_t>> memory;  // words at even addresses
};

struct TestCase {
  std::string name;
  State initial;
  State final;
  uint32_t cycles;
};

// All tests of a file, or nothing when the file is missing, truncated or malformed.
std::optional<std::vector<TestCase>> ReadSuiteFile(const std::filesystem::path& path);

}  // namespace m68k::conformance
