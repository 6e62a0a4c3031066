// The requester's set-up and one frame of its loop, apart from the exit tests, so that tools and
// benchmarks can drive the same frames RunRequester shows.
#pragma once

#include <cstdint>
#include <string>

// Effects first, then the tune, so it starts right before the first frame.
void SetUpRequester(const uint8_t* tune, int32_t tuneSize, int32_t subTune,
                    const uint8_t* glyphSheet);
// Polls one window event, draws the band, the raster lines and the six lines, and flips.
void DrawRequesterFrame(const std::u16string (&lines)[6]);
