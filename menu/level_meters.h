// The six channel level meters of the menu screen: fixed colour bars under black covers whose
// height falls as the channel's level rises.
#pragma once

#include <cstdint>

// Pixels of bar per unit of level: the float nearest 62/15.
extern float meterScale;

// Sprites 10 (the wide bar) and 11 (the narrow bar) from the embedded meter bar picture.
int32_t LoadMeterSprites();
int32_t SetUpMeterScale();
// Height of the cover over a bar whose cover base is `base` (64 outer, 62 inner) at `level`.
int32_t MeterCoverHeight(double base, int32_t level);
// Reads the three channel levels once, then draws the bars and their covers.
int32_t DrawLevelMeters();
