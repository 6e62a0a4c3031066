// Runs the single-step files against the core: one instruction per test, then every register,
// SR, the prefetch address, every listed memory word and the total cycle count are compared.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace m68k::conformance {

struct FileResult {
  std::string name;
  int passed = 0;
  int failed = 0;
  bool readable = true;
  std::vector<std::string> failures;  // the first few, each "test name: what differed"
};

// Runs one file; at most `listed` failures are described.
FileResult RunFile(const std::filesystem::path& path, int listed);

// The files of a suite directory in name order.
std::vector<std::filesystem::path> SuiteFiles(const std::filesystem::path& dir);

}  // namespace m68k::conformance
