// Every file of the single-step suite, when the corpus is present.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/m68k/conformance/runner.h"

namespace m68k::conformance {
namespace {

// Address errors not yet modelled to the last detail: the flags a long MOVE from memory has
// set when its write faults, the pushed PC of a word MOVE to abs.L, SBCD between memory
// operands. The test holds the line on them; any other difference fails.
const std::map<std::string, int> kOpen = {{"MOVE.l", 260}, {"MOVE.w", 11}, {"SBCD", 12}};

TEST(Conformance, EveryFilePasses) {
  const std::filesystem::path dir = std::filesystem::path(TORVEX_CORPUS_DIR) / "m68000" / "v1";
  const auto files = SuiteFiles(dir);
  if (files.empty()) GTEST_SKIP() << "no conformance suite at " << dir;
  for (const auto& path : files) {
    const FileResult result = RunFile(path, 3);
    EXPECT_TRUE(result.readable) << result.name;
    std::string listed;
    for (const auto& f : result.failures) listed += "\n  " + f;
    const auto open = kOpen.find(result.name);
    EXPECT_LE(result.failed, open == kOpen.end() ? 0 : open->second) << result.name << listed;
  }
}

}  // namespace
}  // namespace m68k::conformance
