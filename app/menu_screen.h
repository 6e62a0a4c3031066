// The 640 x 480 menu screen: its sprites, its set-up and the frame every loop pass draws.
#pragma once

#include "common/program_wide.h"

// Sprites 0 to 11 from the embedded pictures, the message lines, the meters and the main tune.
void SetUpMenuScreen();
// One pass of the menu loop up to and including the flip.
void DrawMenuFrame(DisplayMode mode);
// Frames until Escape is seen after a flip; the first frame is always drawn.
void RunMenuLoop(DisplayMode mode);
