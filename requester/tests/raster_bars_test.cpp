#include "requester/raster_bars.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/headless_screen.h"

namespace {

using namespace test_support;

bool operator==(const RasterBar& a, const RasterBar& b) {
  return a.strip == b.strip && a.width == b.width && a.travel == b.travel && a.offset == b.offset;
}

class RasterBarsTest : public test_support::ScreenTest {
 protected:
  explicit RasterBarsTest(int w = 544) : ScreenTest(w, 2) {}
  void SetUp() override {
    ScreenTest::SetUp();
    InitRasterBars();
  }

  // Offsets at drawing time over `draws` draws.
  static std::vector<int32_t> DrawnOffsets(int32_t slot, float speed, int draws) {
    std::vector<int32_t> offsets;
    for (int i = 0; i < draws; ++i) {
      offsets.push_back(RasterBarSlot(slot)->offset);
      EXPECT_EQ(DrawRasterBar(slot, 0, speed), 0);
    }
    return offsets;
  }

  static std::vector<int32_t> Steps(int32_t from, int32_t step, int count) {
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(from + step * i);
    return values;
  }

  // The colour a ramp strip shows at strip pixel p, as a frame stores it.
  static uint32_t Ramp(int32_t kind, int p) {
    const int j = p < 256 ? p : p < 512 ? 511 - p : 0;
    return test_support::FrameColour(kind == YellowRamp ? platform::Rgb(j, j, 0)
                                                        : platform::Rgb(0, j, j));
  }
};

class WideRasterBarsTest : public RasterBarsTest {
 protected:
  WideRasterBarsTest() : RasterBarsTest(2100) {}
};

TEST_F(RasterBarsTest, RejectedCallsReturnMinusOneAndChangeNothing) {
  ASSERT_EQ(CreateRasterBar(1, YellowRamp, 544), 0);
  DrawRasterBar(1, 0, 8.0f);
  const RasterBar before = *RasterBarSlot(1);
  const int32_t rejected[][3] = {{0, 0, 544},  {33, 0, 544}, {1, 0, 0},
                                 {1, -1, 544}, {1, 7, 544},  {1, 4, -5}};
  for (const auto& call : rejected) {
    EXPECT_EQ(CreateRasterBar(call[0], call[1], call[2]), -1)
        << call[0] << " " << call[1] << " " << call[2];
    EXPECT_TRUE(*RasterBarSlot(1) == before);
  }
  EXPECT_EQ(DrawRasterBar(0, 10, 1.0f), -1);
  EXPECT_EQ(DrawRasterBar(33, 10, 1.0f), -1);
  EXPECT_EQ(DrawRasterBar(-1, 10, 1.0f), -1);
  EXPECT_TRUE(*RasterBarSlot(1) == before);
  EXPECT_EQ(RasterBarSlot(0), nullptr);
  EXPECT_EQ(RasterBarSlot(33), nullptr);
}

TEST_F(RasterBarsTest, RequesterLinesRunAcrossThePeriodAndRestartSeamlessly) {
  CreateRasterBar(1, YellowRamp, 544);
  CreateRasterBar(2, CyanRamp, 544);
  std::vector<int32_t> left = Steps(0, -8, 68);
  std::vector<int32_t> right = Steps(0, 8, 68);
  left.push_back(0);
  right.push_back(0);
  EXPECT_EQ(DrawnOffsets(1, -8.0f, 69), left);
  EXPECT_EQ(DrawnOffsets(2, 8.0f, 69), right);
}

TEST_F(RasterBarsTest, FractionalSpeedsRoundHalvesToEven) {
  const struct {
    float speed;
    std::vector<int32_t> offsets;
  } cases[] = {{0.5f, {0, 0, 0, 0}},     {1.5f, {0, 2, 4, 6}},  {2.5f, {0, 2, 4, 6}},
               {-1.5f, {0, -2, -4, -6}}, {-0.5f, {0, 0, 0, 0}}, {0.0f, {0, 0, 0, 0}}};
  for (const auto& c : cases) {
    InitRasterBars();
    CreateRasterBar(3, YellowRamp, 544);
    EXPECT_EQ(DrawnOffsets(3, c.speed, 4), c.offsets) << c.speed;
  }
}

TEST_F(RasterBarsTest, OvershootIsDroppedAtTheWrap) {
  CreateRasterBar(5, CyanRamp, 544);
  std::vector<int32_t> offsets = Steps(0, 5, 109);  // 0 .. 540; 545 is reset to 0
  offsets.push_back(0);
  EXPECT_EQ(DrawnOffsets(5, 5.0f, 110), offsets);
}

TEST_F(RasterBarsTest, CreatingASlotAgainKeepsItsPosition) {
  CreateRasterBar(1, YellowRamp, 544);
  DrawnOffsets(1, 8.0f, 3);
  CreateRasterBar(1, CyanRamp, 600);
  EXPECT_EQ(RasterBarSlot(1)->offset, 24);
  EXPECT_EQ(RasterBarSlot(1)->travel, 24);
  EXPECT_EQ(RasterBarSlot(1)->width, 600);
}

// Every screen column x shows strip pixel (x - offset) mod period; the ramps' black tail
// (strip pixels 512 to 543) makes a 32-pixel gap once per period.
TEST_F(RasterBarsTest, RampsRepeatWithTheirPeriodAndShowTheirBlackTail) {
  for (int32_t kind : {YellowRamp, CyanRamp}) {
    CreateRasterBar(2, kind, 544);
    for (int frame = 0; frame < 4; ++frame) {
      const int32_t offset = RasterBarSlot(2)->offset;
      platform::ClearScreen(platform::kBlack);
      DrawRasterBar(2, 1, -8.0f);
      const platform::Surface& shown = Flip();
      for (int x = 0; x < 544; ++x) {
        const int p = ((x - offset) % 544 + 544) % 544;
        ASSERT_EQ(shown.Row(1)[x], Ramp(kind, p)) << kind << " offset " << offset << " x " << x;
      }
    }
  }
}

TEST_F(RasterBarsTest, SlotNeverCreatedDrawsNothing) {
  EXPECT_EQ(DrawRasterBar(7, 1, 8.0f), 0);
  const platform::Surface& shown = Flip();
  for (int x = 0; x < 544; ++x) ASSERT_EQ(shown.Row(1)[x], 0u) << x;
  EXPECT_EQ(RasterBarSlot(7)->offset, 0);
}

TEST_F(WideRasterBarsTest, SharedStockStripKeepsTheLastZoom) {
  CreateRasterBar(1, Spectrum, 1000);
  CreateRasterBar(2, Spectrum, 800);
  EXPECT_EQ(platform::SpriteWidth(RasterBarSlot(1)->strip), 800);
  DrawRasterBar(1, 0, 0.0f);
  DrawRasterBar(2, 1, 0.0f);
  const platform::Surface& shown = Flip();
  for (int x = 0; x < 2100; ++x) {
    // Copies at -1000, 0 and 1000, each 800 wide; those of period 800 abut.
    ASSERT_EQ(shown.Row(0)[x] != 0, x < 800 || (x >= 1000 && x < 1800)) << x;
    ASSERT_EQ(shown.Row(1)[x] != 0, x < 1600) << x;
  }
}

TEST_F(WideRasterBarsTest, StockStripsOfEveryKindAreLoaded) {
  for (int32_t kind : {Spectrum, Blue, Grey, Yellow, Pulses}) {
    CreateRasterBar(kind + 1, kind, 640);
    EXPECT_EQ(platform::SpriteWidth(RasterBarSlot(kind + 1)->strip), 640) << kind;
    EXPECT_EQ(platform::SpriteHeight(RasterBarSlot(kind + 1)->strip), 1) << kind;
  }
  EXPECT_NE(RasterBarSlot(Spectrum + 1)->strip, RasterBarSlot(Blue + 1)->strip);
}

}  // namespace
