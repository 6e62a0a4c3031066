#include "requester/requester_frame.h"

#include "music/music.h"
#include "platform/platform.h"
#include "requester/level_history.h"
#include "requester/raster_bars.h"
#include "requester/wave_text.h"

namespace {

constexpr int kStripPeriod = 544;
constexpr int32_t kWaveDivisor = 44;
constexpr int32_t kLineY[6] = {32, 64, 140, 250, 280, 300};

}  // namespace

void SetUpRequester(const uint8_t* tune, int32_t tuneSize, int32_t subTune,
                    const uint8_t* glyphSheet) {
  wavePhase = 0;
  InitRasterBars();
  CreateRasterBar(1, Spectrum, kStripPeriod);
  CreateRasterBar(2, Spectrum, kStripPeriod);
  MakeGradientImages();
  // Both cut from the back buffer, which the glyph cut leaves black.
  MakeColumnSprites();
  CutGlyphSheet(glyphSheet);
  StartMusic(tune, tuneSize, subTune);
}

void DrawRequesterFrame(const std::u16string (&lines)[6]) {
  platform::PollWindowEvent();
  platform::ClearScreen(platform::kBlack);
  // Straight after the clear, so the lines drawn later never enter the band's grab.
  DrawLevelHistory();
  DrawRasterBar(1, 96, -8.0f);
  DrawRasterBar(2, 224, 8.0f);
  // Each line starts at the phase the previous one left.
  for (int line = 0; line < 6; ++line) DrawWaveText(lines[line], kLineY[line], kWaveDivisor);
  platform::FlipBuffers();
}
