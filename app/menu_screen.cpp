#include "app/menu_screen.h"

#include "assets/embedded.h"
#include "menu/level_meters.h"
#include "menu/scroll_lines.h"
#include "music/music.h"
#include "platform/platform.h"

namespace {

constexpr platform::SpriteId kLogo = 0;
constexpr int32_t kMainSubTune = 5;

void LoadMenuSprites() {
  platform::LoadSprite(kLogo, blockLogoImage);
  for (int line = 1; line <= 9; ++line) platform::LoadSprite(line, MessageLineImage(line));
  LoadMeterSprites();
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
