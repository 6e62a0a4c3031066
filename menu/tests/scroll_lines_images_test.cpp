// The set-up with the real message-line pictures, whose widths give the centred start positions.
#include <gtest/gtest.h>

#include "assets/embedded.h"
#include "menu/scroll_lines.h"
#include "platform/platform.h"
#include "tests/support/headless_screen.h"

namespace {

using namespace test_support;

class ScrollLineImagesTest : public test_support::ScreenTest {
 protected:
  ScrollLineImagesTest() : ScreenTest(640, 480) {}
};

TEST_F(ScrollLineImagesTest, StartCentredWithTheirSpeeds) {
  const float x[10] = {0, 66.5f, 12.0f, 137.0f, 110.5f, 168.5f, 241.0f, 201.5f, 203.0f, 203.0f};
  const float speed[10] = {0, 8, 6, 4, 2, 8, 6, 4, 2, 1};
  for (int line = 1; line <= 9; ++line) platform::LoadSprite(line, MessageLineImage(line));
  SetUpScrollLines();
  for (int line = 1; line <= 9; ++line) {
    EXPECT_EQ(scrollLines[line].x, x[line]) << line;
    EXPECT_EQ(scrollLines[line].speed, speed[line]) << line;
  }
}

}  // namespace
