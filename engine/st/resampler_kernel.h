// Band-limited step: the response of the output filter to a unit step, split into phases.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct StepKernel {
  int phases = 0;
  int taps = 0;
  // phases rows of taps differences; each row sums to exactly kUnit, so integrating the
  // differences of many steps never drifts.
  std::vector<int16_t> rows;
  static constexpr int32_t kUnit = 1 << 15;
};

// cutoff: the -6 dB point as a fraction of the output rate; beta: the Kaiser window's shape.
StepKernel MakeStepKernel(int phases, int taps, double cutoff, double beta);

}  // namespace engine
