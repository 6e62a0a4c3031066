#include "engine/dll/output_gain.h"

namespace osme {

void OutputGain::SetVolume(int32_t percent) {
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  gain_ = kUnity * percent / 100;
  step_ = 0;
}

void OutputGain::FadeOut(uint32_t frames) {
  if (frames == 0) {
    gain_ = 0;
    step_ = 0;
    return;
  }
  step_ = (gain_ + frames - 1) / frames;
}

// Rounded to nearest: the gain of a percentage is itself a hair under the exact fraction.
int16_t OutputGain::Scale(int16_t sample) const {
  return static_cast<int16_t>((sample * gain_ + kUnity / 2) >> kShift);
}

void OutputGain::Apply(int16_t* stereo, size_t frames) {
  if (gain_ == kUnity && step_ == 0) return;
  for (size_t i = 0; i < frames; ++i) {
    stereo[2 * i] = Scale(stereo[2 * i]);
    stereo[2 * i + 1] = Scale(stereo[2 * i + 1]);
    gain_ = gain_ > step_ ? gain_ - step_ : 0;
  }
  if (gain_ == 0) step_ = 0;
}

}  // namespace osme
