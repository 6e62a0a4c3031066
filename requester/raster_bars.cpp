#include "requester/raster_bars.h"

#include <vector>

#include "assets/embedded.h"
#include "common/rounding.h"

int32_t MaxRasterBars = 0;

namespace {

constexpr int kStripLength = 640;
constexpr int kKindCount = 7;

std::vector<RasterBar> rasterBars;
platform::SpriteId stockStrips[kKindCount];

bool ValidSlot(int32_t index) {
  return index >= 1 && index <= MaxRasterBars;
}

// A ramp up to 255 over 256 pixels and back down, then black to the strip's end.
platform::SpriteId DrawRampStrip(int32_t kind) {
  const platform::SpriteId strip = platform::CreateSprite(platform::kNewSprite, kStripLength, 1);
  platform::BeginDrawingSprite(strip);
  for (int x = 0; x < 512; ++x) {
    const int j = x < 256 ? x : 511 - x;
    platform::Plot(x, 0, kind == YellowRamp ? platform::Rgb(j, j, 0) : platform::Rgb(0, j, j));
  }
  platform::EndDrawing();
  return strip;
}

int32_t RoundedStep(int32_t position, float speed) {
  return RoundHalfEven(static_cast<double>(position) + static_cast<double>(speed));
}

}  // namespace

int32_t InitRasterBars() {
  MaxRasterBars = 32;
  rasterBars.assign(static_cast<size_t>(MaxRasterBars) + 1, RasterBar{});
  stockStrips[Spectrum] = platform::LoadSprite(platform::kNewSprite, blockStripSpectrum);
  stockStrips[Blue] = platform::LoadSprite(platform::kNewSprite, blockStripBlue);
  stockStrips[Pulses] = platform::LoadSprite(platform::kNewSprite, blockStripPulses);
  stockStrips[Grey] = platform::LoadSprite(platform::kNewSprite, blockStripGrey);
  stockStrips[Yellow] = platform::LoadSprite(platform::kNewSprite, blockStripYellow);
  return 0;
}

int32_t CreateRasterBar(int32_t index, int32_t kind, int32_t width) {
  if (!ValidSlot(index) || width < 1 || kind < 0 || kind >= kKindCount) return -1;
  RasterBar& bar = rasterBars[static_cast<size_t>(index)];
  const bool ramp = kind == YellowRamp || kind == CyanRamp;
  bar.strip = ramp ? DrawRampStrip(kind) : stockStrips[kind];
  // A stock strip is shared, so this zoom holds for every slot of its kind: the last one wins.
  if (width > kStripLength) platform::ZoomSprite(bar.strip, width, 1);
  bar.width = width;
  return 0;
}

int32_t DrawRasterBar(int32_t index, int32_t y, float speed) {
  if (!ValidSlot(index)) return -1;
  RasterBar& bar = rasterBars[static_cast<size_t>(index)];
  if (bar.width == 0) return 0;
  // Each later copy covers the overlap of the one before it.
  platform::DrawSprite(bar.strip, bar.offset - bar.width, y);
  platform::DrawSprite(bar.strip, bar.offset, y);
  platform::DrawSprite(bar.strip, bar.offset + bar.width, y);
  bar.travel = RoundedStep(bar.travel, speed);
  bar.offset = RoundedStep(bar.offset, speed);
  // The overshoot is dropped: a speed that does not divide the period jumps once per period.
  if ((speed > 0 && bar.travel >= bar.width) || (speed < 0 && bar.travel <= -bar.width)) {
    bar.travel = 0;
    bar.offset = 0;
  }
  return 0;
}

const RasterBar* RasterBarSlot(int32_t index) {
  return ValidSlot(index) ? &rasterBars[static_cast<size_t>(index)] : nullptr;
}
