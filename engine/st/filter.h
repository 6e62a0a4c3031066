// First-order filters of the output stage, per channel, at the output rate.
#pragma once

#include <cmath>
#include <numbers>

namespace engine {

// Removes the DC the YM's unipolar output carries, as the ST's coupling capacitor does.
class DcBlocker {
 public:
  DcBlocker(double cornerHz, int rate)
      : pole_(static_cast<float>(std::exp(-2 * std::numbers::pi * cornerHz / rate))) {}
  float Process(float x) {
    const float y = x - previousIn_ + pole_ * previousOut_;
    previousIn_ = x;
    previousOut_ = y;
    return y;
  }
  void Reset() { previousIn_ = previousOut_ = 0.0f; }

 private:
  float pole_;
  float previousIn_ = 0.0f;
  float previousOut_ = 0.0f;
};

class OnePoleLowPass {
 public:
  OnePoleLowPass(double cornerHz, int rate)
      : pole_(static_cast<float>(std::exp(-2 * std::numbers::pi * cornerHz / rate))) {}
  float Process(float x) { return state_ = x + pole_ * (state_ - x); }
  void Reset() { state_ = 0.0f; }

 private:
  float pole_;
  float state_ = 0.0f;
};

}  // namespace engine
