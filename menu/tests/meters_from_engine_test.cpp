// The menu's meters fed by a tune playing on the real engine: from the YM-2149's amplitude
// registers, through the player and the music front, to the covers drawn over the bars.
#include <gtest/gtest.h>

#include <vector>

#include "menu/level_meters.h"
#include "music/host_music.h"
#include "music/music.h"
#include "music/tests/tiny_sndh.h"
#include "platform/platform.h"
#include "tests/support/headless_screen.h"

namespace {

using namespace test_support;

constexpr int kTop = 286;
constexpr int kBarHeight = 62;
constexpr int kMeterX[6] = {64, 160, 256, 352, 448, 544};

class MetersFromEngine : public ScreenTest {
 protected:
  MetersFromEngine() : ScreenTest(640, 480) {}
  void SetUp() override {
    ScreenTest::SetUp();
    LoadMeterSprites();
    SetUpMeterScale();
  }
  void TearDown() override {
    StopMusic();
    ScreenTest::TearDown();
  }

  // Rows of bar left uncovered at each meter.
  std::vector<int> ShownRows() {
    platform::ClearScreen(platform::kBlack);
    DrawLevelMeters();
    const platform::Surface& frame = Flip();
    std::vector<int> shown;
    for (int x : kMeterX) {
      int rows = 0;
      for (int row = 0; row < kBarHeight; ++row) rows += frame.Row(kTop + row)[x] != 0;
      shown.push_back(rows);
    }
    return shown;
  }
};

// The tiny tune sets voice A to 12 (sub-tune 2: 7), puts B under envelope control (15) and C
// at 5. Meters show channels 0, 2, 1, 1, 2, 0; an outer cover starts two rows above its bar.
TEST_F(MetersFromEngine, EachMeterShowsItsVoicesAmplitude) {
  const std::vector<uint8_t> tune = TinySndh();
  struct Case {
    int subTune;
    std::vector<int> shown;
  };
  const Case cases[] = {{1, {48, 21, 62, 62, 21, 48}}, {2, {27, 21, 62, 62, 21, 27}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subTune);
    StartMusic(tune.data(), static_cast<int32_t>(tune.size()), c.subTune);
    AdvanceHostMusic(44100 / 50);
    EXPECT_EQ(ShownRows(), c.shown);
  }
  StopMusic();
  EXPECT_EQ(ShownRows(), std::vector<int>(6, 0)) << "a stopped tune reads level 0";
}

}  // namespace
