#include "app/menu_screen.h"

#include "assets/embedded.h"
#include "menu/level_meters.h"
#include "menu/scroll_lines.h"
#include "music/music.h"
#include "platform/platform.h"

namespace {

constexpr platform::SpriteId kLogo = 0;
constexpr platform::SpriteId kWideBar = 10;
constexpr platform::SpriteId kNarrowBar = 11;
constexpr int32_t kMainSubTune = 5;

void LoadMenuSprites() {
  platform::LoadSprite(kLogo, blockLogoImage);
  for (int line = 1; line <= 9; ++line) platform::LoadSprite(line, MessageLineImage(line));
  platform::LoadSprite(kWideBar, blockMeterBarImage);
  // The copy comes before the zoom, so both start from the 3-pixel-wide picture.
  platform::CopySprite(kWideBar, kNarrowBar);
  const int height = platform::SpriteHeight(kWideBar);
  platform::ZoomSprite(kWideBar, 16, height);
  platform::ZoomSprite(kNarrowBar, 10, height);
}

}  // namespace

void SetUpMenuScreen() {
  LoadMenuSprites();
  SetUpScrollLines();
  SetUpMeterScale();
  // After the display opened: the engine binds its sound to the window in front at this point.
  StartMusic(blockMainTune, MainTuneLength(), kMainSubTune);
}

void DrawMenuFrame(DisplayMode mode) {
  // In full screen the flip services the system's messages itself.
  if (mode == Windowed) platform::PollWindowEvent();
  platform::ClearScreen(platform::kBlack);
  for (int32_t line = 1; line <= 4; ++line) DrawScrollLine(line, 24 + (line - 1));
  platform::DrawKeyedSprite(kLogo, 320 - platform::SpriteWidth(kLogo) / 2, 136);
  for (int32_t line = 5; line <= 9; ++line) DrawScrollLine(line, 272 + (line - 5));
  DrawLevelMeters();
  platform::FlipBuffers();
}

void RunMenuLoop(DisplayMode mode) {
  do {
    DrawMenuFrame(mode);
  } while (EscapeHeld() == 0);
}
