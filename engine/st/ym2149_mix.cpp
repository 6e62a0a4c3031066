#include "engine/st/ym2149_mix.h"

#include <cmath>

namespace engine {

// The ST wires the three analogue outputs together into one load resistor, so they do not
// add: each DAC acts as a conductance from the supply into the shared node, and the node's
// voltage is G / (G + G_load), which compresses loud chords. The conductances are chosen so that
// one voice alone follows the data sheet's 32-step curve (1.5 dB a step, step 0 silent), with a
// lone voice at full level reaching a third of the supply; three at full then give 1.8 times
// one, not 3 times as a linear sum would.
YmMixer::YmMixer(int32_t fullScale) {
  constexpr float kLoneVoiceMax = 1.0f / 3.0f;
  conductance_[0] = 0.0f;
  for (int level = 1; level < 32; ++level) {
    const float volts = kLoneVoiceMax * std::pow(10.0f, (level - 31) * 1.5f / 20.0f);
    conductance_[level] = volts / (1.0f - volts);
  }
  const float loudest = 3 * conductance_[31];
  scale_ = static_cast<float>(fullScale) * (loudest + 1.0f) / loudest;
}

int32_t YmMixer::Output(int a, int b, int c) const {
  const float g = conductance_[a] + conductance_[b] + conductance_[c];
  return static_cast<int32_t>(scale_ * g / (g + 1.0f) + 0.5f);
}

}  // namespace engine
