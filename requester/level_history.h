// The requester's level history band: each frame a column built from the three channel levels is
// added at the right, and the band drawn so far moves 16 pixels left. The history is kept only as
// a picture, grabbed back from the back buffer every frame.
#pragma once

#include <cstdint>

// Off-screen images 1 to 3: a vertical gradient in red, green and blue.
int32_t MakeGradientImages();
// Cuts sprites 500-516 (red), 600-616 (green) and 700-716 (blue) from the gradient images seen
// through the column mask. Uses the back buffer as scratch; the blue picture stays on it.
int32_t MakeColumnSprites();
// Draws this frame's column and the band, then grabs the band into sprite 300 for the next.
int32_t DrawLevelHistory();
