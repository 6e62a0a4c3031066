#include "requester/level_history.h"

#include "assets/embedded.h"
#include "music/music.h"
#include "platform/platform.h"

namespace {

constexpr int kImageWidth = 256;
constexpr int kImageHeight = 126;
constexpr int kColumnCount = 17;
constexpr int kColumnPitch = 15;
constexpr int kBandSprite = 300;
constexpr int kBandTop = 97;
constexpr int kNewestColumnX = 514;
constexpr int kBandX = 16;
constexpr int kGrabX = 32;
constexpr int kGrabWidth = 496;
constexpr int kLoudest = 15;

// Image k's one colour component (red, green, blue for k = 1, 2, 3) at the given strength.
platform::Colour Component(int image, int value) {
  return platform::Rgb(image == 1 ? value : 0, image == 2 ? value : 0, image == 3 ? value : 0);
}

int ColumnSet(int image) {
  return 400 + 100 * image;
}

void MakeGradientImage(int image) {
  platform::CreateImage(image, kImageWidth, kImageHeight);
  platform::BeginDrawingImage(image);
  platform::SetDrawMode(platform::DrawMode::kGradient);
  platform::SetFrontColour(platform::kBlack);
  platform::AddGradientStop(0.0001f, Component(image, 16));
  platform::AddGradientStop(0.5f, Component(image, 255));
  platform::AddGradientStop(0.9999f, Component(image, 16));
  platform::LinearGradient(128, 0, 128, 125);
  platform::Box(0, 0, kImageWidth, kImageHeight, platform::kBlack);
  platform::EndDrawing();
}

// Silence still shows the smallest column; anything louder than 15 counts as 15.
int32_t ShownLevel(int32_t channel) {
  const int32_t level = ChannelLevel(channel);
  if (level > kLoudest) return kLoudest;
  return level == 0 ? 1 : level;
}

}  // namespace

int32_t MakeGradientImages() {
  for (int image = 1; image <= 3; ++image) MakeGradientImage(image);
  return 0;
}

int32_t MakeColumnSprites() {
  platform::SpriteId mask = 0;
  for (int image = 1; image <= 3; ++image) {
    platform::BeginDrawingScreen();
    platform::DrawImage(image, 0, 0);
    platform::EndDrawing();
    if (image == 1) {
      mask = platform::LoadSprite(platform::kNewSprite, blockColumnMask);
      platform::SetSpriteKey(mask, platform::Rgb(255, 255, 255));
    }
    // The mask's black covers the gradient; it shows only through the white dashes.
    platform::DrawKeyedSprite(mask, 0, 0);
    for (int column = 0; column < kColumnCount; ++column) {
      const int sprite = ColumnSet(image) + column;
      platform::GrabSprite(sprite, kColumnPitch * column, 0, kColumnPitch, kImageHeight);
      platform::SetSpriteKey(sprite, platform::kBlack);
    }
    if (image < 3) platform::ClearScreen(platform::kBlack);
  }
  platform::FreeSprite(mask);
  return 0;
}

int32_t DrawLevelHistory() {
  const int32_t levels[3] = {ShownLevel(0), ShownLevel(1), ShownLevel(2)};
  // Blue over green over red; opacity level / 15, so louder is taller and brighter.
  for (int image = 1; image <= 3; ++image) {
    const int32_t level = levels[image - 1];
    platform::DrawKeyedSprite(ColumnSet(image) + level, kNewestColumnX, kBandTop, 17 * level);
  }
  if (platform::SpriteExists(kBandSprite)) platform::DrawKeyedSprite(kBandSprite, kBandX, kBandTop);
  platform::GrabSprite(kBandSprite, kGrabX, kBandTop, kGrabWidth, kImageHeight);
  return 0;
}
