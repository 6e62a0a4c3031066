// Runs sndh-render as a user does, from a shell, with its outputs captured.
#pragma once

#include <string>

namespace test_support {

// A path of this test process's own in the temporary folder.
std::string TempPath(const std::string& name);

struct Result {
  int exitCode;
  std::string out, err;
};

// `arguments` as a shell reads them, after the tool's path.
Result RunTool(const std::string& arguments);

}  // namespace test_support
