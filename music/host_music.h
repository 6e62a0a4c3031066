// Host builds only (tests, torvex-record): the linked-in engine has no playback thread; whoever
// drives the display advances the playing tune by a number of output sample frames (44,100 Hz),
// so runs are deterministic.
#pragma once

#include <cstdint>

void AdvanceHostMusic(uint32_t sampleFrames);
