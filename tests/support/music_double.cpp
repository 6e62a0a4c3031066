#include "tests/support/music_double.h"

#include <utility>

#include "music/music.h"

namespace test_support::music_double {

int32_t levels[3] = {0, 0, 0};
std::vector<std::string> calls;
const uint8_t* startedTune = nullptr;
int32_t startedSize = 0;
int32_t startedSubTune = 0;
std::function<void(const std::string& call)> onCall;

void Reset() {
  levels[0] = levels[1] = levels[2] = 0;
  calls.clear();
  startedTune = nullptr;
  startedSize = startedSubTune = 0;
  onCall = nullptr;
}

namespace {

void Log(std::string call) {
  if (onCall) onCall(call);
  calls.push_back(std::move(call));
}

}  // namespace
}  // namespace test_support::music_double

namespace double_ = test_support::music_double;

int32_t StartMusic(const uint8_t* tune, int32_t length, int32_t subTune) {
  double_::Log("start");
  double_::startedTune = tune;
  double_::startedSize = length;
  double_::startedSubTune = subTune;
  return 0;
}

int32_t StopMusic() {
  double_::Log("stop");
  return 0;
}

int32_t ChannelLevel(int32_t channel) {
  double_::Log("level " + std::to_string(channel));
  return channel >= 0 && channel < 3 ? double_::levels[channel] : 0;
}
