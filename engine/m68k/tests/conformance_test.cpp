// Every file of the single-step suite, when the corpus is present.
#include <gtest/gtest.h>

#include <string>

#include "engine/m68k/conformance/runner.h"

namespace m68k::conformance {
namespace {

TEST(Conformance, EveryFilePasses) {
  const std::filesystem::path dir = std::filesystem::path(TORVEX_CORPUS_DIR) / "m68000" / "v1";
  const auto files = SuiteFiles(dir);
  if (files.empty()) GTEST_SKIP() << "no conformance suite at " << dir;
  for (const auto& path : files) {
    const FileResult result = RunFile(path, 3);
    EXPECT_TRUE(result.readable) << result.name;
    std::string listed;
    for (const auto& f : result.failures) listed += "\n  " + f;
    EXPECT_EQ(result.failed, 0) << result.name << listed;
  }
}

}  // namespace
}  // namespace m68k::conformance
