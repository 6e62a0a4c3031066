// The recorder's music while the host engine is not in the tree: nothing plays, levels are 0.
#include "music/host_music.h"
#include "music/music.h"

int32_t StartMusic(const uint8_t*, int32_t, int32_t) {
  return 0;
}
int32_t StopMusic() {
  return 0;
}
int32_t ChannelLevel(int32_t) {
  return 0;
}
void AdvanceHostMusic(uint32_t) {}
