// The suite reader refuses files it cannot trust instead of reading past their end.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/m68k/conformance/runner.h"
#include "engine/m68k/conformance/suite_file.h"

namespace m68k::conformance {
namespace {

std::filesystem::path Write(const std::vector<uint8_t>& bytes) {
  const auto path = std::filesystem::temp_directory_path() / "m68k_suite_file_test.json.bin";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

TEST(SuiteFile, BadFilesAreRefused) {
  std::vector<uint8_t> header;
  Put32(header, 0x1A3F5D71);
  Put32(header, 3);  // three tests announced, none present
  std::vector<uint8_t> wrong_magic = header;
  wrong_magic[0] ^= 1;
  std::vector<uint8_t> huge_name = header;
  for (uint32_t v : {0u, 0xABC12367u, 0u, 0x89ABCDEFu, 0xFFFFFFF0u}) Put32(huge_name, v);
  for (const auto& bytes : {header, wrong_magic, huge_name, std::vector<uint8_t>{1, 2, 3}}) {
    const auto path = Write(bytes);
    EXPECT_FALSE(ReadSuiteFile(path).has_value());
    EXPECT_FALSE(RunFile(path, 3).readable);
    std::filesystem::remove(path);
  }
  EXPECT_FALSE(ReadSuiteFile("/nonexistent/file.json.bin").has_value());
}

TEST(SuiteFile, EmptySuiteIsReadable) {
  std::vector<uint8_t> bytes;
  Put32(bytes, 0x1A3F5D71);
  Put32(bytes, 0);
  const auto path = Write(bytes);
  const auto tests = ReadSuiteFile(path);
  ASSERT_TRUE(tests.has_value());
  EXPECT_TRUE(tests->empty());
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace m68k::conformance
