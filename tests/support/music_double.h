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
// Runs inside every call with the call's name, before it logs, so a test can look at the state
// each call is made in.
extern std::function<void(const std::string& call)> onCall;

void Reset();

}  // namespace test_support::music_double
