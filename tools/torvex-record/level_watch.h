// The channel levels the program read while a frame was drawn. The link wraps the music front's
// ChannelLevel, so every read passes through here on its way back to the program.
#pragma once

#include <array>
#include <cstdint>

// The last level read for channels 0, 1 and 2 since the last call, -1 where none was read; the
// watch then starts afresh.
std::array<int32_t, 3> TakeReadLevels();
