// Runs the whole program on a fresh headless display with scripted keys, and notes what each flip
// showed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace test_support {

class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override;
  // Runs the program to its end and returns its exit code.
  int Run();

  // The flips that showed the 640 x 480 menu screen.
  std::vector<int> menuFlips;
  // Event polls before the first menu flip and at the last one.
  int pollsAtFirstMenuFlip = 0;
  int pollsAtLastFlip = 0;
  // Called at every flip, after the notes above are taken.
  std::function<void(int flip, const platform::Surface& frame)> onFlip;
  platform::headless::HeadlessBackend display;
};

// The music calls that start or stop a tune, in order.
std::vector<std::string> TuneCalls();

}  // namespace test_support
