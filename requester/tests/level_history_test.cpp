#include "requester/level_history.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/support/headless_screen.h"
#include "tests/support/music_double.h"

namespace {

using namespace test_support;

constexpr int kTop = 97;
constexpr int kV[64] = {0,   19,  23,  27,  31,  35,  38,  42,  46,  50,  54,  58,  61,
                        65,  69,  73,  77,  80,  84,  88,  92,  96,  100, 103, 107, 111,
                        115, 119, 123, 126, 130, 134, 138, 142, 145, 149, 153, 157, 161,
                        165, 168, 172, 176, 180, 184, 188, 191, 195, 199, 203, 207, 211,
                        214, 218, 222, 226, 230, 233, 237, 241, 245, 249, 253, 253};

int V(int y) {
  return kV[y < 64 ? y : 125 - y];
}

// Image k's colour of strength v, as a frame stores it.
uint32_t Shade(int image, int v) {
  return test_support::FrameColour(
      platform::Rgb(image == 1 ? v : 0, image == 2 ? v : 0, image == 3 ? v : 0));
}

// Whether row y (0 to 125) of column c of the mask holds a dash.
bool DashRow(int c, int y) {
  if (c == 0) return false;
  const int first = 60 - 4 * (c - 1);
  const int last = c <= 7 ? 60 + 4 * (c - 1) : 92 + 4 * (c - 8);
  return y >= first && y <= last + 1 && (y - first) % 4 < 2;
}

class LevelHistoryTest : public test_support::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    music_double::Reset();
    MakeGradientImages();
    MakeColumnSprites();
  }

  // One requester frame's share: clear, then the band.
  const platform::Surface& Frame(int32_t red, int32_t green, int32_t blue) {
    music_double::levels[0] = red;
    music_double::levels[1] = green;
    music_double::levels[2] = blue;
    platform::ClearScreen(platform::kBlack);
    DrawLevelHistory();
    return Flip();
  }

  // Columns of the band area lit on screen row y.
  static std::vector<int> LitColumns(const platform::Surface& frame, int y) {
    std::vector<int> xs;
    for (int x = 0; x < frame.width; ++x)
      if (frame.Row(y)[x] != 0) xs.push_back(x);
    return xs;
  }
};

TEST_F(LevelHistoryTest, GradientImagesFollowTheTable) {
  for (int image = 1; image <= 3; ++image) {
    platform::ClearScreen(platform::kBlack);
    platform::BeginDrawingScreen();
    platform::DrawImage(image, 0, 0);
    platform::EndDrawing();
    const platform::Surface& frame = Flip();
    for (int y = 0; y < 126; ++y) {
      for (int x : {0, 128, 255})
        ASSERT_EQ(frame.Row(y)[x], Shade(image, V(y))) << image << "," << y;
    }
    EXPECT_EQ(frame.Row(126)[0], 0u);
    EXPECT_EQ(frame.Row(0)[256], 0u);
  }
}

TEST_F(LevelHistoryTest, ColumnSpritesAreTheGradientThroughTheMaskDashes) {
  for (int image = 1; image <= 3; ++image) {
    for (int c = 0; c <= 16; ++c) {
      platform::ClearScreen(platform::kBlack);
      platform::DrawKeyedSprite(400 + 100 * image + c, 0, 0);
      const platform::Surface& frame = Flip();
      EXPECT_EQ(platform::SpriteWidth(400 + 100 * image + c), 15);
      EXPECT_EQ(platform::SpriteHeight(400 + 100 * image + c), 126);
      for (int y = 0; y < 126; ++y) {
        for (int x = 0; x < 15; ++x) {
          const bool lit = x < 14 && DashRow(c, y);
          ASSERT_EQ(frame.Row(y)[x], lit ? Shade(image, V(y)) : 0u)
              << "set " << image << " column " << c << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(LevelHistoryTest, SilenceDrawsTheSmallestColumnLikeLevelOne) {
  const platform::Surface silent = Frame(0, 0, 0);
  for (int y = kTop; y < kTop + 126; ++y) {
    const bool dash = y == 157 || y == 158;
    std::vector<int> expected;
    for (int x = 514; dash && x < 528; ++x) expected.push_back(x);
    ASSERT_EQ(LitColumns(silent, y), expected) << y;
  }
  platform::FreeSprite(300);  // start the band afresh
  EXPECT_EQ(Frame(1, 1, 1).pixels, silent.pixels);
}

TEST_F(LevelHistoryTest, AllLevels15ShowOnlyBlue) {
  const platform::Surface& frame = Frame(15, 15, 15);
  int lit = 0;
  for (int y = kTop; y < kTop + 126; ++y) {
    for (int x = 514; x < 528; ++x) {
      const uint32_t p = frame.Row(y)[x];
      ASSERT_EQ(p & 0xFFFF00u, 0u) << x << "," << y;
      lit += p != 0;
    }
  }
  EXPECT_EQ(lit, 14 * 60);  // column 15: 30 dashes from row 4 to row 121
  EXPECT_EQ(frame.Row(kTop + 60)[514], Shade(3, V(60)));
}

TEST_F(LevelHistoryTest, LouderChannelsDrawBrighterColumns) {
  // Row 64 lies outside column 1, which the silent green and blue channels draw.
  for (int32_t level : {5, 10, 15}) {
    platform::FreeSprite(300);
    const platform::Surface& frame = Frame(level, 0, 0);
    const int red = static_cast<int>(frame.Row(kTop + 64)[514] >> 16);
    EXPECT_NEAR(red, V(64) * 17 * level / 255.0, 1.0) << level;
  }
}

TEST_F(LevelHistoryTest, LevelsAbove15CountAs15) {
  const platform::Surface loud = Frame(15, 0, 0);
  platform::FreeSprite(300);
  EXPECT_EQ(Frame(200, 0, 0).pixels, loud.pixels);
}

TEST_F(LevelHistoryTest, FirstFrameHasNoBandSpriteUntilItsGrab) {
  EXPECT_FALSE(platform::SpriteExists(300));
  const platform::Surface& frame = Frame(15, 15, 15);
  for (int y = kTop; y < kTop + 126; ++y) {
    for (int x = 0; x < 514; ++x) ASSERT_EQ(frame.Row(y)[x], 0u) << x << "," << y;
  }
  EXPECT_TRUE(platform::SpriteExists(300));
  EXPECT_EQ(platform::SpriteWidth(300), 496);
  EXPECT_EQ(platform::SpriteHeight(300), 126);
}

TEST_F(LevelHistoryTest, ColumnsMoveSixteenLeftPerFrameAndLeaveAfter32Frames) {
  // A tall red column once, then silence: only the tall one lights row 101.
  const int row = kTop + 4;
  for (int frame = 1; frame <= 33; ++frame) {
    const platform::Surface& shown = frame == 1 ? Frame(15, 0, 0) : Frame(0, 0, 0);
    std::vector<int> expected;
    const int left = 514 - 16 * (frame - 1);
    for (int x = left; frame <= 32 && x < left + 14; ++x) expected.push_back(x);
    ASSERT_EQ(LitColumns(shown, row), expected) << "frame " << frame;
  }
}

TEST_F(LevelHistoryTest, ReadsTheThreeChannelsOncePerFrame) {
  Frame(3, 4, 5);
  EXPECT_EQ(music_double::calls, (std::vector<std::string>{"level 0", "level 1", "level 2"}));
}

}  // namespace
