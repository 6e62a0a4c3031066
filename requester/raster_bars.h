// A small kit of raster bars: one-pixel colour strips that repeat across the screen with a
// period and scroll sideways each time they are drawn. Slots 1 to MaxRasterBars.
#pragma once

#include <cstdint>

#include "platform/platform.h"

enum RasterBarType : int32_t {
  Spectrum = 0,
  Blue = 1,
  Grey = 2,
  Yellow = 3,
  YellowRamp = 4,
  CyanRamp = 5,
  Pulses = 6,
};

struct RasterBar {
  platform::SpriteId strip;  // 0 until the slot is created
  int32_t width;             // the period; above 640 also the strip's drawn width
  int32_t travel;            // pixels moved since the last wrap
  int32_t offset;            // x of the middle copy
};

extern int32_t MaxRasterBars;

// Needs an open screen: the stock strips are sprites, shared by every slot of their kind.
int32_t InitRasterBars();
// Returns -1 and changes nothing for a slot outside 1..MaxRasterBars, an unknown kind or a
// period below 1. A slot created again keeps its position.
int32_t CreateRasterBar(int32_t index, int32_t kind, int32_t width);
// Draws the bar at row y and moves it by speed (negative: to the left). Returns -1 for a slot
// outside 1..MaxRasterBars. A slot never created draws nothing and stays where it is.
int32_t DrawRasterBar(int32_t index, int32_t y, float speed);
// The slot's state, for inspection; nullptr for a slot outside 1..MaxRasterBars.
const RasterBar* RasterBarSlot(int32_t index);
