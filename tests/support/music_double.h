// A stand-in for the music front in unit tests: levels are set by the test, calls are logged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test_support::music_double {

// Levels ChannelLevel answers for channels 0, 1, 2 (0 for any other channel).
extern int32_t levels[3];
// "start", "stop" and "level N", in call order.
extern std::vector<std::string> calls;
// The arguments of the last StartMusic.
extern const uint8_t* startedTune;
extern int32_t startedSize;
extern int32_t startedSubTune;
// Runs inside StopMusic, before it logs, so a test can look at the state it is called in.
extern std::function<void()> onStop;

void Reset();

}  // namespace test_support::music_double
