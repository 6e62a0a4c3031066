#include "engine/st/resampler.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kPhases = 1024;
constexpr int kTaps = 32;
constexpr double kCutoff = 0.45;  // of the output rate
constexpr double kBeta = 9.0;
constexpr uint64_t kChunkFrames = 2048;
// Finished frames stay in the buffer until this many have gathered, so that the many short
// runs between register writes do not each move the live part of the buffer.
constexpr size_t kCompactAt = 2048;

}  // namespace

Resampler::Resampler(int outputRate, uint32_t inputHz)
    : rate_(static_cast<uint64_t>(outputRate)),
      inputHz_(inputHz),
      kernel_(MakeStepKernel(kPhases, kTaps, kCutoff, kBeta)),
      half_(kTaps / 2),
      maxCycles_(kChunkFrames * inputHz / rate_) {
  for (auto& a : acc_) a.assign(kCompactAt + 2 * kChunkFrames + 4 * kTaps, 0);
}

void Resampler::Reset() {
  emitted_ = 0;
  base_ = 0;
  for (auto& a : acc_) std::fill(a.begin(), a.end(), 0);
  std::fill(std::begin(running_), std::end(running_), 0);
}

uint64_t Resampler::FrameOf(uint64_t cycle, int* phase) const {
  const uint64_t scaled = cycle * rate_;
  if (phase) *phase = static_cast<int>((scaled % inputHz_) * kPhases / inputHz_);
  // Shifted by half a kernel so that a change at cycle 0 still has frames before it.
  return scaled / inputHz_ + half_;
}

void Resampler::AddStep(uint64_t cycle, int channel, int16_t delta) {
  int phase = 0;
  const uint64_t frame = FrameOf(cycle, &phase);
  const size_t first = base_ + static_cast<size_t>(frame + 1 - half_ - emitted_);
  const int16_t* row = &kernel_.rows[static_cast<size_t>(phase) * kTaps];
  // 16 x 16-bit products, added modulo 2^32: the accumulator may pass through values out of
  // range, but the running sum it integrates to (at most 2^30 here) comes out exact.
  uint32_t* acc = &acc_[channel][first];
  for (int k = 0; k < kTaps; ++k) acc[k] += static_cast<uint32_t>(int32_t{delta} * row[k]);
}

size_t Resampler::Finish(uint64_t cycle, std::vector<float> (&out)[kChannels], int channels) {
  const uint64_t frame = FrameOf(cycle, nullptr);
  if (frame + 1 < emitted_ + half_) return 0;
  const size_t ready = static_cast<size_t>(frame + 1 - half_ - emitted_);
  constexpr float kScale = 1.0f / StepKernel::kUnit;
  for (int c = 0; c < channels; ++c) {
    out[c].resize(ready);
    uint32_t sum = running_[c];
    const uint32_t* acc = acc_[c].data() + base_;
    float* dst = out[c].data();
    for (size_t i = 0; i < ready; ++i) {
      sum += acc[i];
      dst[i] = static_cast<float>(static_cast<int32_t>(sum)) * kScale;
    }
    running_[c] = sum;
  }
  emitted_ += ready;
  base_ += ready;
  if (base_ >= kCompactAt) {
    // Only the frames a kernel can still reach hold anything past the finished ones.
    const size_t live = 4 * kTaps;  // a DMA stop lands up to one slow sample ahead
    for (auto& a : acc_) {
      std::copy(a.begin() + base_, a.begin() + base_ + live, a.begin());
      std::fill(a.begin() + live, a.begin() + base_ + live, 0);
    }
    base_ = 0;
  }
  return ready;
}

}  // namespace engine
