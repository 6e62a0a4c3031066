#include "tools/sndh-render/tests/run_tool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace test_support {

std::string TempPath(const std::string& name) {
  return testing::TempDir() + "/sndh_render_test_" + std::to_string(getpid()) + "_" + name;
}

Result RunTool(const std::string& arguments) {
  const std::string errFile = TempPath("stderr.txt");
  const std::string command = std::string(SNDH_RENDER) + " " + arguments + " 2>" + errFile;
  Result result{-1, "", ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile);
  result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  std::filesystem::remove(errFile);
  return result;
}

}  // namespace test_support
