// The program's music front while the real one is not in the tree: nothing plays, levels are 0.
#include "music/music.h"

int32_t StartMusic(const uint8_t*, int32_t, int32_t) { return 0; }
int32_t StopMusic() { return 0; }
int32_t ChannelLevel(int32_t) { return 0; }
