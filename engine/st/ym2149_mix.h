// The analogue side of the YM-2149 on the ST: three logarithmic DACs tied to one load.
#pragma once

#include <cstdint>

namespace engine {

class YmMixer {
 public:
  explicit YmMixer(int32_t fullScale);
  // Output of the three voices together, in 0..fullScale, from their 5-bit DAC levels.
  int32_t Output(int a, int b, int c) const;

 private:
  float conductance_[32];
  float scale_;
};

}  // namespace engine
