// Drum samples made here for the timer-driven voice: 8-bit unsigned at the replay's sample rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tunes {

constexpr int kSampleRateHz = 2'457'600 / 4 / 80;  // timer A, prescaler 4, data 80

// "kick", "snare", "hat", "clap", "tom", "crash"; throws on another name. A length of 0 gives
// the sound's natural length; another length stretches or cuts its decay to that many bytes.
std::vector<uint8_t> SynthesiseSample(const std::string& kind, size_t length = 0);

// For each 8-bit sample value, the YM volume whose output level is nearest to it.
std::vector<uint8_t> SampleVolumeSteps();

}  // namespace tunes
