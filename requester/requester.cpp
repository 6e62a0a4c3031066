#include "requester/requester.h"

#include <utility>

#include "music/music.h"
#include "platform/platform.h"
#include "requester/level_history.h"
#include "requester/raster_bars.h"
#include "requester/wave_text.h"

namespace {

constexpr int kLaunchWindow = 1;
constexpr int kStripPeriod = 544;
constexpr int32_t kWaveDivisor = 44;
constexpr int32_t kLineY[6] = {32, 64, 140, 250, 280, 300};

void SetUp(const uint8_t* tune, int32_t tuneSize, int32_t subTune, const uint8_t* glyphSheet) {
  wavePhase = 0;
  InitRasterBars();
  CreateRasterBar(1, Spectrum, kStripPeriod);
  CreateRasterBar(2, Spectrum, kStripPeriod);
  MakeGradientImages();
  MakeColumnSprites();
  CutGlyphSheet(glyphSheet);
  // Last, so the tune starts right before the first frame, with the window in front.
  StartMusic(tune, tuneSize, subTune);
}

void DrawFrame(const std::u16string (&lines)[6]) {
  platform::PollWindowEvent();
  platform::ClearScreen(platform::kBlack);
  DrawLevelHistory();
  DrawRasterBar(1, 96, -8.0f);
  DrawRasterBar(2, 224, 8.0f);
  // Each line starts at the phase the previous one left.
  for (int line = 0; line < 6; ++line) DrawWaveText(lines[line], kLineY[line], kWaveDivisor);
  platform::FlipBuffers();
}

// F1 over F2 from the keyboard poll, which sees keys only while the window is active; Escape
// from the system's asynchronous state, which counts whatever window is active.
bool ChoiceMade(DisplayMode& choice) {
  platform::PollKeyboard();
  if (platform::KeyDown(platform::kKeyF1)) {
    choice = Windowed;
  } else if (platform::KeyDown(platform::kKeyF2)) {
    choice = FullScreen;
  } else if (EscapeHeld() != 0) {
    choice = Quit;
  } else {
    return false;
  }
  return true;
}

}  // namespace

DisplayMode RunRequester(std::u16string line1, std::u16string line2, std::u16string line3,
                         std::u16string line4, std::u16string line5, std::u16string line6,
                         const uint8_t* tune, int32_t tuneSize, int32_t subTune,
                         const uint8_t* glyphSheet) {
  const std::u16string lines[6] = {std::move(line1), std::move(line2), std::move(line3),
                                   std::move(line4), std::move(line5), std::move(line6)};
  SetUp(tune, tuneSize, subTune, glyphSheet);
  DisplayMode choice = Quit;
  do {
    DrawFrame(lines);
  } while (!ChoiceMade(choice));
  StopMusic();
  platform::CloseScreen();
  platform::CloseWindow(kLaunchWindow);
  return choice;
}
