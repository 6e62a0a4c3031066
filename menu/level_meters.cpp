#include "menu/level_meters.h"

#include <bit>
#include <initializer_list>

#include "assets/embedded.h"
#include "common/rounding.h"
#include "music/music.h"
#include "platform/platform.h"

float meterScale = 0.0f;

namespace {

constexpr platform::SpriteId kWideBar = 10;
constexpr platform::SpriteId kNarrowBar = 11;
constexpr int kMeterTop = 286;
constexpr int kCoverWidth = 16;
constexpr double kOuterBase = 64.0;  // the outer meters never show their top two rows
constexpr double kInnerBase = 62.0;

// A pair of meters shows one channel: the same cover at both x positions.
void DrawCoverPair(int leftX, int rightX, int32_t height) {
  platform::Box(leftX, kMeterTop, kCoverWidth, height, platform::kBlack);
  platform::Box(rightX, kMeterTop, kCoverWidth, height, platform::kBlack);
}

}  // namespace

int32_t LoadMeterSprites() {
  platform::LoadSprite(kWideBar, blockMeterBarImage);
  // The copy comes before the zoom, so both start from the 3-pixel-wide picture.
  platform::CopySprite(kWideBar, kNarrowBar);
  const int height = platform::SpriteHeight(kWideBar);
  platform::ZoomSprite(kWideBar, 16, height);
  platform::ZoomSprite(kNarrowBar, 10, height);
  return 0;
}

int32_t SetUpMeterScale() {
  meterScale = std::bit_cast<float>(uint32_t{0x40844444});
  return 0;
}

int32_t MeterCoverHeight(double base, int32_t level) {
  return RoundHalfEven(base - static_cast<double>(level) * static_cast<double>(meterScale));
}

int32_t DrawLevelMeters() {
  const int32_t level0 = ChannelLevel(0);
  const int32_t level1 = ChannelLevel(1);
  const int32_t level2 = ChannelLevel(2);

  platform::DrawKeyedSprite(kWideBar, 64, kMeterTop);
  for (int x : {160, 256, 352, 448}) platform::DrawKeyedSprite(kNarrowBar, x, kMeterTop);
  platform::DrawKeyedSprite(kWideBar, 544, kMeterTop);

  platform::BeginDrawingScreen();
  DrawCoverPair(64, 544, MeterCoverHeight(kOuterBase, level0));
  DrawCoverPair(160, 448, MeterCoverHeight(kInnerBase, level2));
  DrawCoverPair(256, 352, MeterCoverHeight(kInnerBase, level1));
  platform::EndDrawing();
  return 0;
}
