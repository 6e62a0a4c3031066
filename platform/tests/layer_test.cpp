#include <gtest/gtest.h>

#include "platform/core/pixel.h"
#include "platform/core/sprite_store.h"
#include "platform/tests/bmp_builder.h"
#include "platform/tests/layer_fixture.h"

namespace platform {
namespace {

using namespace test_support;

const Colour kGreyColour = Rgb(0x50, 0x50, 0x50);
const uint32_t kGrey = Pixel(0x50, 0x50, 0x50);
const uint32_t kWhite = Pixel(255, 255, 255);

uint32_t At(const Surface& s, int x, int y) {
  return s.Row(y)[x];
}

// A 4 x 1 picture in 16 colours whose palette has black at entries 0 and 13.
std::vector<uint8_t> TwoBlacksBmp() {
  std::vector<uint32_t> palette(16, kWhite);
  palette[0] = 0;
  palette[13] = 0;
  palette[2] = Pixel(200, 0, 0);
  return BuildBmp({4, 1, 4, palette, {0, 2, 13, 5}});
}

TEST_F(LayerTest, KeyingComparesColoursSoBothBlackEntriesAreTransparent) {
  const std::vector<uint8_t> bmp = TwoBlacksBmp();
  ASSERT_NE(LoadSprite(100, bmp.data()), 0);
  ClearScreen(kGreyColour);
  DrawKeyedSprite(100, 0, 0);
  DrawSprite(100, 0, 1);
  const Surface& f = Flipped();
  const std::vector<uint32_t> keyed{kGrey, Pixel(200, 0, 0), kGrey, kWhite};
  const std::vector<uint32_t> opaque{0, Pixel(200, 0, 0), 0, kWhite};
  EXPECT_EQ(std::vector<uint32_t>(f.Row(0), f.Row(0) + 4), keyed);
  EXPECT_EQ(std::vector<uint32_t>(f.Row(1), f.Row(1) + 4), opaque);
}

TEST_F(LayerTest, SetKeyUsesProgramColourOrder) {
  const std::vector<uint8_t> bmp = TwoBlacksBmp();
  LoadSprite(1, bmp.data());
  SetSpriteKey(1, Rgb(200, 0, 0));  // red as the program writes it: 0x000000C8
  ClearScreen(kGreyColour);
  DrawKeyedSprite(1, 0, 0);
  EXPECT_EQ(At(Flipped(), 1, 0), kGrey);
}

TEST_F(LayerTest, ABlockThatIsNotABmpLeavesTheSpriteAbsent) {
  const std::vector<uint8_t> bmp = TwoBlacksBmp();
  ASSERT_NE(LoadSprite(5, bmp.data()), 0);
  std::vector<uint8_t> broken = bmp;
  broken[28] = 16;  // bits per pixel
  EXPECT_EQ(LoadSprite(5, broken.data()), 0);
  EXPECT_FALSE(SpriteExists(5));
  EXPECT_EQ(LoadSprite(kNewSprite, broken.data()), 0);
  EXPECT_EQ(LoadSprite(6, nullptr), 0);
  ClearScreen(kGreyColour);
  DrawKeyedSprite(5, 0, 0);
  DrawSprite(6, 0, 0);
  EXPECT_EQ(At(Flipped(), 0, 0), kGrey);
}

TEST_F(LayerTest, NewSpritesGetHandlesApartFromNumbers) {
  const std::vector<uint8_t> bmp = TwoBlacksBmp();
  for (SpriteId n : {0, 59, 100, 300, 516, 616, 716}) ASSERT_NE(CreateSprite(n, 2, 2), 0);
  const SpriteId a = LoadSprite(kNewSprite, bmp.data());
  const SpriteId b = CreateSprite(kNewSprite, 640, 1);
  EXPECT_GE(a, SpriteStore::kFirstHandle);
  EXPECT_GE(b, SpriteStore::kFirstHandle);
  EXPECT_NE(a, b);
  EXPECT_EQ(SpriteWidth(a), 4);
  EXPECT_EQ(SpriteWidth(b), 640);
  EXPECT_EQ(SpriteWidth(716), 2);
  FreeSprite(a);
  EXPECT_FALSE(SpriteExists(a));
  EXPECT_TRUE(SpriteExists(b));
  EXPECT_EQ(CreateSprite(-5, 1, 1), 0);
  EXPECT_EQ(SpritesMade(), 9);  // failures do not count
}

TEST_F(LayerTest, CreatedSpritesAreBlackAndBadSizesAreRefused) {
  ASSERT_NE(CreateSprite(3, 2, 2), 0);
  ClearScreen(kGreyColour);
  DrawSprite(3, 0, 0);
  EXPECT_EQ(At(Flipped(), 1, 1), 0u);
  for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-1, 4}, {1 << 20, 1}}) {
    EXPECT_EQ(CreateSprite(4, w, h), 0);
    EXPECT_FALSE(SpriteExists(4));
  }
}

TEST_F(LayerTest, CopyBeforeZoomGivesTwoIndependentDrawnSizes) {
  // A 3 x 2 bar whose columns differ, to show nearest-neighbour columns.
  const std::vector<uint8_t> bmp =
      BuildBmp({3, 2, 8, {Pixel(1, 0, 0), Pixel(2, 0, 0), Pixel(3, 0, 0)}, {0, 1, 2, 0, 1, 2}});
  LoadSprite(10, bmp.data());
  CopySprite(10, 11);
  ZoomSprite(10, 16, SpriteHeight(10));
  ZoomSprite(11, 10, SpriteHeight(10));
  EXPECT_EQ(SpriteWidth(10), 16);
  EXPECT_EQ(SpriteWidth(11), 10);
  EXPECT_EQ(SpriteHeight(11), 2);
  ZoomSprite(11, 0, 5);  // refused: the drawn size stays
  EXPECT_EQ(SpriteWidth(11), 10);

  DrawSprite(11, 0, 0);
  const Surface& f = Flipped();
  std::vector<int> columns;
  for (int x = 0; x < 11; ++x) columns.push_back(Red(At(f, x, 1)));
  EXPECT_EQ(columns, (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 0}));
  EXPECT_EQ(CopySprite(99, 12), 0);
  EXPECT_FALSE(SpriteExists(12));
}

TEST_F(LayerTest, GrabTakesTheBackBufferAndBlackBeyondIt) {
  ClearScreen(kGreyColour);
  BeginDrawingScreen();
  Plot(543, 319, Rgb(0, 0, 255));
  EndDrawing();
  ASSERT_NE(GrabSprite(300, 542, 318, 4, 4), 0);
  EXPECT_EQ(SpriteWidth(300), 4);
  ClearScreen(Rgb(255, 255, 255));
  DrawSprite(300, 0, 0);
  const Surface& f = Flipped();
  EXPECT_EQ(At(f, 0, 0), kGrey);
  EXPECT_EQ(At(f, 1, 1), Pixel(0, 0, 255));
  EXPECT_EQ(At(f, 2, 0), 0u);
  EXPECT_EQ(At(f, 0, 2), 0u);
  EXPECT_EQ(GrabSprite(301, 0, 0, 0, 5), 0);
}

TEST_F(LayerTest, ClosingTheScreenReleasesEverySpriteButNoImage) {
  const std::vector<uint8_t> bmp = TwoBlacksBmp();
  LoadSprite(0, bmp.data());
  CreateSprite(716, 1, 1);
  const SpriteId handle = CreateSprite(kNewSprite, 1, 1);
  ASSERT_NE(CreateImage(1, 8, 8), 0);
  CloseScreen();
  for (SpriteId id : {0, 716, handle}) EXPECT_FALSE(SpriteExists(id)) << id;
  EXPECT_FALSE(display.Screen().open);
  EXPECT_EQ(CreateSprite(0, 1, 1), 0);  // sprites need an open screen

  OpenWindowedScreen(1, 0, 0, 16, 16);
  EXPECT_NE(BeginDrawingImage(1), 0);
  EndDrawing();
}

TEST_F(LayerTest, ClosingTheScreensWindowClosesTheScreen) {
  CreateSprite(0, 1, 1);
  CloseWindow(1);
  EXPECT_FALSE(SpriteExists(0));
  EXPECT_FALSE(display.Screen().open);
  FlipBuffers();
  EXPECT_EQ(display.FlipCount(), 0);
}

TEST_F(LayerTest, BoxesOfNoAreaDrawNothingAndDrawingNeedsATarget) {
  ClearScreen(kGreyColour);
  Box(0, 0, 10, 10, Rgb(255, 0, 0));  // no Begin yet
  BeginDrawingScreen();
  for (auto [w, h] : {std::pair{0, 4}, {4, 0}, {-3, 4}, {4, -3}}) Box(2, 2, w, h, Rgb(255, 0, 0));
  Box(540, 318, 100, 100, Rgb(0, 255, 0));  // clipped
  EndDrawing();
  Plot(1, 1, Rgb(255, 0, 0));  // after EndDrawing
  const Surface& f = Flipped();
  EXPECT_EQ(At(f, 0, 0), kGrey);
  EXPECT_EQ(At(f, 1, 1), kGrey);
  EXPECT_EQ(At(f, 2, 2), kGrey);
  EXPECT_EQ(At(f, 543, 319), Pixel(0, 255, 0));
  EXPECT_EQ(At(f, 539, 319), kGrey);
  EXPECT_EQ(BeginDrawingImage(9), 0);
  EXPECT_EQ(BeginDrawingSprite(9), 0);
}

TEST_F(LayerTest, DrawingIntoASpriteChangesItsPixels) {
  const SpriteId strip = CreateSprite(kNewSprite, 4, 1);
  ASSERT_NE(BeginDrawingSprite(strip), 0);
  Plot(1, 0, Rgb(0, 0, 255));
  Plot(9, 0, Rgb(0, 0, 255));  // outside: ignored
  EndDrawing();
  ZoomSprite(strip, 8, 1);
  DrawSprite(strip, 0, 0);
  const Surface& f = Flipped();
  EXPECT_EQ(At(f, 1, 0), 0u);
  EXPECT_EQ(At(f, 2, 0), Pixel(0, 0, 255));
  EXPECT_EQ(At(f, 3, 0), Pixel(0, 0, 255));
  EXPECT_EQ(At(f, 4, 0), 0u);
}

// The requester's gradient images, built and shown through the layer's calls.
TEST_F(LayerTest, GradientImagesShowTheBandProfile) {
  const int profileTop[] = {0, 19, 23, 27, 31};
  for (int k = 1; k <= 3; ++k) {
    const auto component = [k](int v) {
      return Rgb(k == 1 ? v : 0, k == 2 ? v : 0, k == 3 ? v : 0);
    };
    ASSERT_NE(CreateImage(k, 256, 126), 0);
    BeginDrawingImage(k);
    SetDrawMode(DrawMode::kGradient);
    SetFrontColour(kBlack);
    AddGradientStop(0.0001f, component(16));
    AddGradientStop(0.5f, component(255));
    AddGradientStop(0.9999f, component(16));
    LinearGradient(128, 0, 128, 125);
    Box(0, 0, 256, 126, Rgb(1, 2, 3));
    EndDrawing();
  }
  BeginDrawingScreen();
  DrawImage(2, 0, 0);
  Box(300, 0, 4, 4, Rgb(9, 9, 9));  // a fresh Begin does not inherit the gradient mode
  EndDrawing();
  const Surface& f = Flipped();
  for (int y = 0; y < 5; ++y) {
    EXPECT_EQ(At(f, 200, y), Pixel(0, profileTop[y], 0)) << y;
    EXPECT_EQ(At(f, 200, 125 - y), Pixel(0, profileTop[y], 0)) << y;
  }
  EXPECT_EQ(At(f, 0, 62), Pixel(0, 253, 0));
  EXPECT_EQ(At(f, 300, 0), Pixel(9, 9, 9));
  EXPECT_EQ(At(f, 0, 126), 0u);
}

TEST_F(LayerTest, ImageDrawnIntoItselfIsReadBeforeItIsWritten) {
  CreateImage(1, 3, 1);
  BeginDrawingImage(1);
  Plot(0, 0, Rgb(1, 0, 0));
  Plot(1, 0, Rgb(2, 0, 0));
  DrawImage(1, 1, 0);
  EndDrawing();
  BeginDrawingScreen();
  DrawImage(1, 0, 0);
  EndDrawing();
  const Surface& f = Flipped();
  EXPECT_EQ(Red(At(f, 0, 0)), 1);
  EXPECT_EQ(Red(At(f, 1, 0)), 1);
  EXPECT_EQ(Red(At(f, 2, 0)), 2);
}

TEST_F(LayerTest, KeyboardPollTakesTheScriptedKeys) {
  display.PressKey(kKeyF1, 1);
  PollKeyboard();
  EXPECT_FALSE(KeyDown(kKeyF1));
  FlipBuffers();
  EXPECT_FALSE(KeyDown(kKeyF1));  // only a poll reads the keys
  PollKeyboard();
  EXPECT_TRUE(KeyDown(kKeyF1));
  EXPECT_FALSE(KeyDown(kKeyF2));
  EXPECT_FALSE(KeyDown(-1));
  EXPECT_FALSE(KeyDown(256));
  FlipBuffers();
  PollKeyboard();
  EXPECT_FALSE(KeyDown(kKeyF1));
}

TEST(LayerLifecycle, CallsBeforeStartUpOrWithoutAScreenDoNothing) {
  headless::HeadlessBackend display;
  UseBackend(display);
  EXPECT_EQ(OpenWindow(1, 0, 0, 10, 10, u"", 0), 0);
  EXPECT_EQ(OpenWindowedScreen(1, 0, 0, 10, 10), 0);
  StartUp();
  InitSprites();
  EXPECT_EQ(CreateSprite(0, 1, 1), 0);
  ClearScreen(kBlack);
  FlipBuffers();
  DrawSprite(0, 0, 0);
  EXPECT_EQ(BeginDrawingScreen(), 0);
  EXPECT_EQ(OpenWindowedScreen(7, 0, 0, 10, 10), 0);  // no such window
  EXPECT_EQ(display.FlipCount(), 0);
  ShutDown();
  EXPECT_TRUE(display.ShutDownDone());
}

}  // namespace
}  // namespace platform
