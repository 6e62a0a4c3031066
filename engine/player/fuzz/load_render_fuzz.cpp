// libFuzzer target: any bytes as a tune, loaded and played for a quarter of a second.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/player/player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Player player;
  player.SetInitTimeLimit(0.5);
  const int subTune = size > 0 ? data[size / 2] % 4 : 0;
  if (player.Load(data, size, subTune) != engine::kOk) return 0;
  std::vector<int16_t> audio(2 * 2205);
  for (int i = 0; i < 5; ++i) player.Render(audio.data(), 2205);
  for (int channel = -1; channel <= 3; ++channel) player.ChannelLevel(channel);
  return 0;
}
