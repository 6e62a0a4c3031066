// The music front: the only code that talks to the music engine.
#pragma once

#include <cstdint>

int32_t StartMusic(const uint8_t* tune, int32_t length, int32_t subTune);
int32_t StopMusic();
int32_t ChannelLevel(int32_t channel);
