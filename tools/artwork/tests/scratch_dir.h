// A fresh temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>

namespace test_support {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs a shell command; true when it exits with status 0.
bool RunCommand(const std::string& command);

}  // namespace test_support
