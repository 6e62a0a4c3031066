// m68k-conformance [DIR] [--file NAME] [--list N]: one line per file, then the total.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/m68k/conformance/runner.h"

#ifndef TORVEX_CORPUS_DIR
#define TORVEX_CORPUS_DIR "../shared/corpus"
#endif

int main(int argc, char** argv) {
  std::filesystem::path dir = std::filesystem::path(TORVEX_CORPUS_DIR) / "m68000" / "v1";
  std::string only;
  int listed = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--file" && i + 1 < argc) {
      only = argv[++i];
    } else if (arg == "--list" && i + 1 < argc) {
      listed = std::atoi(argv[++i]);
    } else {
      dir = arg;
    }
  }
  long passed = 0, failed = 0;
  for (const auto& path : m68k::conformance::SuiteFiles(dir)) {
    if (!only.empty() && path.filename().string() != only + ".json.bin") continue;
    const auto result = m68k::conformance::RunFile(path, listed);
    if (!result.readable) {
      std::printf("%s unreadable\n", result.name.c_str());
      ++failed;
      continue;
    }
    std::printf("%s passed %d failed %d\n", result.name.c_str(), result.passed, result.failed);
    for (const auto& f : result.failures) std::printf("  %s\n", f.c_str());
    passed += result.passed;
    failed += result.failed;
  }
  std::printf("total: %ld passed, %ld failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
