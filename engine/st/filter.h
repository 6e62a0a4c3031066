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

// First-order shelf: gain `db` below (low shelf) or above (high shelf) the corner, unity on the
// other side. A cut is the boost's mirror image, so both turn over at the corner; the analogue
// prototype H(s) = (b1 s + b0) / (c1 s + c0) goes through the bilinear transform, prewarped.
class Shelf {
 public:
  void Set(bool low, double cornerHz, int rate, double db) {
    const double g = std::pow(10.0, std::abs(db) / 20.0);
    const bool boost = db >= 0;
    double b1 = 1, b0 = 1, c1 = 1, c0 = 1;
    if (low) {
      (boost ? b0 : c0) = g;
    } else {
      (boost ? b1 : c1) = g;
    }
    const double k = std::tan(std::numbers::pi * cornerHz / rate);
    const double d = c1 + c0 * k;
    b0_ = static_cast<float>((b1 + b0 * k) / d);
    b1_ = static_cast<float>((b0 * k - b1) / d);
    a1_ = static_cast<float>((c0 * k - c1) / d);
  }
  float Process(float x) {
    const float y = b0_ * x + b1_ * previousIn_ - a1_ * previousOut_;
    previousIn_ = x;
    previousOut_ = y;
    return y;
  }
  void Reset() { previousIn_ = previousOut_ = 0.0f; }

 private:
  float b0_ = 1.0f, b1_ = 0.0f, a1_ = 0.0f;
  float previousIn_ = 0.0f;
  float previousOut_ = 0.0f;
};

}  // namespace engine
