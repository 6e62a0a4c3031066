// The output volume (100 is full) and the fade to silence, applied to rendered samples. Volume
// changes take effect from the next rendered frame; a fade ramps linearly, frame by frame.
#pragma once

#include <cstddef>
#include <cstdint>

namespace osme {

class OutputGain {
 public:
  void SetVolume(int32_t percent);  // clamped to 0..100; ends a fade
  void FadeOut(uint32_t frames);    // from the present gain down to 0; 0 frames silences at once
  void Apply(int16_t* stereo, size_t frames);
  int32_t percent() const { return static_cast<int32_t>((gain_ * 100 + kUnity / 2) / kUnity); }

 private:
  int16_t Scale(int16_t sample) const;

  static constexpr int kShift = 30;
  static constexpr int64_t kUnity = int64_t{1} << kShift;
  int64_t gain_ = kUnity;
  int64_t step_ = 0;  // subtracted per frame while fading
};

}  // namespace osme
