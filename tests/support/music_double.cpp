#include "tests/support/music_double.h"

#include "music/music.h"

namespace test_support::music_double {

int32_t levels[3] = {0, 0, 0};
std::vector<std::string> calls;
const uint8_t* startedTune = nullptr;
int32_t startedSize = 0;
int32_t startedSubTune = 0;
std::function<void()> onStop;

void Reset() {
  levels[0] = levels[1] = levels[2] = 0;
  calls.clear();
  startedTune = nullptr;
  startedSize = startedSubTune = 0;
  onStop = nullptr;
}

}  // namespace test_support::music_double

int32_t StartMusic(const uint8_t* tune, int32_t length, int32_t subTune) {
  test_support::music_double::calls.push_back("start");
  test_support::music_double::startedTune = tune;
  test_support::music_double::startedSize = length;
  test_support::music_double::startedSubTune = subTune;
  return 0;
}

int32_t StopMusic() {
  if (test_support::music_double::onStop) test_support::music_double::onStop();
  test_support::music_double::calls.push_back("stop");
  return 0;
}

int32_t ChannelLevel(int32_t channel) {
  test_support::music_double::calls.push_back("level " + std::to_string(channel));
  return channel >= 0 && channel < 3 ? test_support::music_double::levels[channel] : 0;
}
