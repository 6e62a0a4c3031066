#include "menu/scroll_lines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/rounding.h"
#include "platform/platform.h"
#include "tests/support/headless_screen.h"

namespace {

using namespace test_support;

constexpr int kWidths[10] = {0, 507, 616, 366, 419, 303, 158, 237, 234, 234};

platform::Colour Marker(int line) {
  return platform::Rgb(10 * line, 255, 0);
}

// Message-line stand-ins of the real widths, each lit only in its first column, so a frame shows
// where each copy of a line was drawn.
class ScrollLinesTest : public test_support::ScreenTest {
 protected:
  ScrollLinesTest() : ScreenTest(640, 480) {}
  void SetUp() override {
    ScreenTest::SetUp();
    for (int line = 1; line <= 9; ++line) {
      platform::CreateSprite(line, kWidths[line], 1);
      platform::BeginDrawingSprite(line);
      platform::Plot(0, 0, Marker(line));
      platform::EndDrawing();
    }
    SetUpScrollLines();
  }

  // The menu's nine calls of one frame.
  static void DrawLines() {
    for (int line = 1; line <= 4; ++line) DrawScrollLine(line, 24 + (line - 1));
    for (int line = 5; line <= 9; ++line) DrawScrollLine(line, 272 + (line - 5));
  }

  // One menu frame, flipped.
  const platform::Surface& DrawFrame() {
    platform::ClearScreen(platform::kBlack);
    DrawLines();
    return Flip();
  }

  // Columns of the frame that show line `line`'s marker on its row.
  static std::vector<int> MarkersOf(const platform::Surface& frame, int line) {
    const int y = (line <= 4 ? 23 : 267) + 17 * line;
    const uint32_t want = test_support::FrameColour(Marker(line));
    std::vector<int> xs;
    for (int x = 0; x < frame.width; ++x)
      if (frame.Row(y)[x] == want) xs.push_back(x);
    return xs;
  }
};

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value;
    int32_t rounded;
  } cases[] = {{66.5, 66}, {201.5, 202}, {-2.5, -2}, {2.5, 2}, {3.5, 4},
               {-3.5, -4}, {57.87, 58},  {-0.4, 0},  {0.5, 0}, {1.5, 2}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST_F(ScrollLinesTest, MoveBeforeTheyAreDrawnAndRoundHalvesToEven) {
  // 58.5 -> 58, 108.5 -> 108, 197.5 -> 198; then 50.5 -> 50, 106.5 -> 106, 193.5 -> 194.
  const int frames[2][10] = {{0, 58, 6, 133, 108, 160, 235, 198, 201, 202},
                             {0, 50, 0, 129, 106, 152, 229, 194, 199, 201}};
  for (const auto& expected : frames) {
    const platform::Surface& frame = DrawFrame();
    for (int line = 1; line <= 9; ++line)
      EXPECT_EQ(MarkersOf(frame, line), std::vector<int>{expected[line]}) << line;
  }
}

TEST_F(ScrollLinesTest, SecondCopyIs640ToTheRightOfTheRoundedStoredValue) {
  scrollLines[1].x = 5.5f;  // moves to -2.5: first copy at -2 (off screen), second at 638
  EXPECT_EQ(MarkersOf(DrawFrame(), 1), std::vector<int>{638});
}

TEST_F(ScrollLinesTest, WrapTimingOfEveryLine) {
  const struct {
    int firstWrap;
    float xBefore;
    int between;
  } expected[10] = {{},
                    {89, -637.5f, 80},
                    {109, -636.0f, 107},
                    {195, -639.0f, 160},
                    {376, -639.5f, 320},
                    {102, -639.5f, 80},
                    {147, -635.0f, 107},
                    {211, -638.5f, 160},
                    {422, -639.0f, 320},
                    {843, -639.0f, 640}};
  std::vector<int> wraps[10];
  float before[10] = {};
  for (int frame = 1; frame <= 843 + 3 * 640; ++frame) {
    float previous[10];
    for (int line = 1; line <= 9; ++line) previous[line] = scrollLines[line].x;
    DrawLines();
    for (int line = 1; line <= 9; ++line) {
      if (scrollLines[line].x <= previous[line]) continue;
      EXPECT_EQ(scrollLines[line].x, 0.0f) << line;
      if (wraps[line].empty()) before[line] = previous[line];
      wraps[line].push_back(frame);
    }
  }
  for (int line = 1; line <= 9; ++line) {
    ASSERT_GE(wraps[line].size(), 3u) << line;
    EXPECT_EQ(wraps[line][0], expected[line].firstWrap) << line;
    EXPECT_EQ(before[line], expected[line].xBefore) << line;
    for (size_t i = 1; i < wraps[line].size(); ++i)
      EXPECT_EQ(wraps[line][i] - wraps[line][i - 1], expected[line].between) << line;
  }
}

TEST_F(ScrollLinesTest, MinusSixHundredFortyExactlyWraps) {
  scrollLines[3].x = -636.0f;  // speed 4 lands on -640.0
  DrawScrollLine(3, 26);
  EXPECT_EQ(scrollLines[3].x, 0.0f);
}

TEST_F(ScrollLinesTest, LineNumbersOutsideOneToNineAreRefused) {
  for (int32_t line : {0, 10, -1}) EXPECT_EQ(DrawScrollLine(line, 0), -1) << line;
}

}  // namespace
