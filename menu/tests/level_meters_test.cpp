#include "menu/level_meters.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>

#include "assets/embedded.h"
#include "platform/core/bmp.h"
#include "platform/platform.h"
#include "tests/support/headless_screen.h"
#include "tests/support/music_double.h"

namespace {

using namespace test_support;

constexpr int kTop = 286;
constexpr int kBarHeight = 62;

struct Meter {
  int x;
  int width;
  int channel;
};
constexpr Meter kMeters[6] = {{64, 16, 0},  {160, 10, 2}, {256, 10, 1},
                              {352, 10, 1}, {448, 10, 2}, {544, 16, 0}};

// The bar sprites from the embedded meter bar picture, which has no black pixel.
class LevelMetersTest : public test_support::ScreenTest {
 protected:
  LevelMetersTest() : ScreenTest(640, 480) {}
  void SetUp() override {
    ScreenTest::SetUp();
    music_double::Reset();
    LoadMeterSprites();
    SetUpMeterScale();
  }

  // Rows of the bar shown at column x, checking that they are the lowest ones.
  static int ShownRows(const platform::Surface& frame, int x) {
    int shown = 0;
    for (int row = 0; row < kBarHeight; ++row) {
      if (frame.Row(kTop + row)[x] == 0) {
        EXPECT_EQ(shown, 0) << "black below a lit row at x " << x << " row " << row;
      } else {
        ++shown;
      }
    }
    return shown;
  }
};

TEST(MeterScaleTest, IsTheFloatNearest62Over15) {
  SetUpMeterScale();
  EXPECT_EQ(std::bit_cast<uint32_t>(meterScale), 0x40844444u);
}

TEST(MeterCoverHeightTest, EveryLevelRoundsToTheTable) {
  SetUpMeterScale();
  const int32_t inner[16] = {62, 58, 54, 50, 45, 41, 37, 33, 29, 25, 21, 17, 12, 8, 4, 0};
  const int32_t outer[16] = {64, 60, 56, 52, 47, 43, 39, 35, 31, 27, 23, 19, 14, 10, 6, 2};
  for (int32_t level = 0; level <= 15; ++level) {
    EXPECT_EQ(MeterCoverHeight(62.0, level), inner[level]) << level;
    EXPECT_EQ(MeterCoverHeight(64.0, level), outer[level]) << level;
  }
}

TEST_F(LevelMetersTest, ReadsEachLevelOnceBeforeDrawing) {
  DrawLevelMeters();
  EXPECT_EQ(music_double::calls, (std::vector<std::string>{"level 0", "level 1", "level 2"}));
}

TEST_F(LevelMetersTest, CoversLieOverTheBarsForLevels0_1And15) {
  const int innerShown[16] = {0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 62};
  const int outerShown[16] = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60};
  const int32_t cases[][3] = {{0, 0, 0},  {1, 1, 1},  {15, 15, 15},
                              {15, 0, 1}, {1, 15, 0}, {0, 1, 15}};
  for (const auto& levels : cases) {
    for (int channel = 0; channel < 3; ++channel) music_double::levels[channel] = levels[channel];
    platform::ClearScreen(platform::kBlack);
    DrawLevelMeters();
    const platform::Surface& frame = Flip();
    for (const Meter& meter : kMeters) {
      const int32_t level = levels[meter.channel];
      const int want = meter.width == 16 ? outerShown[level] : innerShown[level];
      SCOPED_TRACE(testing::Message() << "levels " << levels[0] << "," << levels[1] << ","
                                      << levels[2] << " meter at " << meter.x);
      EXPECT_EQ(ShownRows(frame, meter.x), want);
      EXPECT_EQ(ShownRows(frame, meter.x + meter.width - 1), want);
      EXPECT_EQ(frame.Row(kTop + kBarHeight - 1)[meter.x + meter.width], 0u);
    }
  }
}

TEST_F(LevelMetersTest, ZeroCoverDrawsNothingOverTheWholeBar) {
  music_double::levels[1] = 15;
  DrawLevelMeters();
  const platform::Surface& frame = Flip();
  const std::optional<platform::Surface> bar =
      platform::DecodeBmp(blockMeterBarImage, platform::DeclaredBmpSize(blockMeterBarImage));
  ASSERT_TRUE(bar);
  EXPECT_EQ(frame.Row(kTop)[256], bar->Row(0)[0]);
  EXPECT_EQ(frame.Row(kTop + 61)[361], bar->Row(61)[2]);
}

}  // namespace
