#include "engine/st/resampler.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int kPhaseBits = 10;
constexpr int kPhases = 1 << kPhaseBits;
constexpr int kTaps = 32;
constexpr double kCutoff = 0.45;  // of the output rate
constexpr double kBeta = 9.0;
constexpr uint64_t kChunkFrames = 2048;
// Finished frames stay in the buffer until this many have gathered, so that the many short
// runs between register writes do not each move the live part of the buffer.
constexpr size_t kCompactAt = 2048;
constexpr size_t kLine = 64;  // bytes; a row of kTaps taps fills one cache line
static_assert(kTaps * sizeof(int16_t) == kLine);
constexpr float kScale = 1.0f / StepKernel::kUnit;

#if defined(__SSE2__)

// Four frames from the accumulator, which is cleared as it is read: their running sums take two
// shifted adds rather than a chain of four, and sums modulo 2^32 come out the same in any
// order; each lane converts as it would alone. Returns the running sum after the fourth.
uint32_t IntegrateFour(uint32_t sum, uint32_t* acc, float* out) {
  using Sums = uint32_t __attribute__((vector_size(16)));
  using Signed = int32_t __attribute__((vector_size(16)));
  using Floats = float __attribute__((vector_size(16)));
  const Sums zero = {};
  Sums x;
  std::memcpy(&x, acc, sizeof x);
  std::memcpy(acc, &zero, sizeof zero);
  x += __builtin_shufflevector(zero, x, 0, 4, 5, 6);
  x += __builtin_shufflevector(zero, x, 0, 1, 4, 5);
  x += sum;
  const Floats frames = __builtin_convertvector(__builtin_bit_cast(Signed, x), Floats) * kScale;
  std::memcpy(out, &frames, sizeof frames);
  return x[3];
}

#endif

// A take's frames from the accumulator, cleared as it is read, so that moving the buffer clears
// only what it moves. With SSE2 the last few go as four with zeros after them, which add nothing
// to the sum; without it (the 32-bit build's x87) all go one at a time.
uint32_t Integrate(uint32_t sum, uint32_t* acc, float* out, size_t n) {
#if defined(__SSE2__)
  size_t i = 0;
  for (; i + 4 <= n; i += 4) sum = IntegrateFour(sum, acc + i, out + i);
  if (i == n) return sum;
  uint32_t rest[4] = {};
  float frames[4];
  std::copy(acc + i, acc + n, rest);
  std::fill(acc + i, acc + n, 0);
  sum = IntegrateFour(sum, rest, frames);
  std::copy(frames, frames + (n - i), out + i);
#else
  for (size_t i = 0; i < n; ++i) {
    sum += acc[i];
    acc[i] = 0;
    out[i] = static_cast<float>(static_cast<int32_t>(sum)) * kScale;
  }
#endif
  return sum;
}

}  // namespace

StepKernel Resampler::MakeKernel() {
  return MakeStepKernel(kPhases, kTaps, kCutoff, kBeta);
}

Resampler::Resampler(int outputRate, uint32_t inputHz, const StepKernel& kernel)
    : rate_(static_cast<uint64_t>(outputRate)),
      inputHz_(inputHz),
      slotsPerCycle_(rate_ * kPhases / inputHz_),
      restPerCycle_(static_cast<uint32_t>(rate_ * kPhases % inputHz_)),
      maxCycles_(kChunkFrames * inputHz / rate_) {
  kernel_.assign(kernel.rows.size() + kLine / sizeof(int16_t), 0);
  const size_t misaligned = reinterpret_cast<uintptr_t>(kernel_.data()) % kLine;
  rowsAt_ = (kLine - misaligned) % kLine / sizeof(int16_t);
  std::copy(kernel.rows.begin(), kernel.rows.end(), kernel_.begin() + rowsAt_);
  for (auto& a : acc_) a.assign(kCompactAt + 2 * kChunkFrames + 4 * kTaps, 0);
}

void Resampler::Reset() {
  emitted_ = 0;
  base_ = 0;
  for (auto& a : acc_) std::fill(a.begin(), a.end(), 0);
  std::fill(std::begin(running_), std::end(running_), 0);
  std::fill(std::begin(last_), std::end(last_), Place{});
}

Resampler::Place Resampler::PlaceOf(uint64_t cycle) const {
  const uint64_t scaled = cycle * rate_;
  const uint64_t within = scaled % inputHz_ * kPhases;
  return {cycle, scaled / inputHz_ * kPhases + within / inputHz_,
          static_cast<uint32_t>(within % inputHz_)};
}

// Changes come in order, so each one's place is found from the one before it with one division
// instead of two; the sums are the same.
inline uint64_t Resampler::Locate(int channel, uint64_t cycle) {
  Place& last = last_[channel];
  const uint64_t ahead = cycle - last.cycle;
  // rest + ahead * restPerCycle must fit 64 bits: ahead below 2^32, some nine minutes of cycles.
  if (cycle < last.cycle || ahead > UINT32_MAX) {
    last = PlaceOf(cycle);
    return last.slot;
  }
  const uint64_t sum = last.rest + ahead * restPerCycle_;
  last = {cycle, last.slot + ahead * slotsPerCycle_ + sum / inputHz_,
          static_cast<uint32_t>(sum % inputHz_)};
  return last.slot;
}

const int16_t* Resampler::Row(uint64_t slot) const {
  return &kernel_[rowsAt_ + static_cast<size_t>(slot & (kPhases - 1)) * kTaps];
}

// A change's kernel row starts on the frame after its own, so the output runs half a kernel
// late and a change at cycle 0 still has frames before it.
uint32_t* Resampler::AccAt(uint64_t frame, int channel) {
  return &acc_[channel][base_ + static_cast<size_t>(frame + 1 - emitted_)];
}

// 16 x 16-bit products, added modulo 2^32: the accumulator may pass through values out of range,
// but the running sum it integrates to (at most 2^30 here) comes out exact.
void Resampler::AddStep(uint64_t cycle, int channel, int16_t delta) {
  const uint64_t slot = Locate(channel, cycle);
  const int16_t* row = Row(slot);
  uint32_t* acc = AccAt(slot >> kPhaseBits, channel);
  for (int k = 0; k < kTaps; ++k) acc[k] += static_cast<uint32_t>(int32_t{delta} * row[k]);
}

// delta times row 0 - row 1 + row 2 - ..., added modulo 2^32 like the accumulator, eight taps at
// a time so that their sums stay in registers.
void Resampler::AddAlternating(uint64_t frame, int channel, int16_t delta,
                               const int16_t* const* rows, int n) {
  constexpr int kBlock = 8;
  uint32_t* acc = AccAt(frame, channel);
  const uint32_t d = static_cast<uint32_t>(int32_t{delta});
  for (int k0 = 0; k0 < kTaps; k0 += kBlock) {
    uint32_t sum[kBlock] = {};
    int j = 0;
    for (; j + 1 < n; j += 2) {
      const int16_t* plus = rows[j] + k0;
      const int16_t* minus = rows[j + 1] + k0;
      for (int k = 0; k < kBlock; ++k) sum[k] += static_cast<uint32_t>(plus[k] - minus[k]);
    }
    if (j < n) {
      for (int k = 0; k < kBlock; ++k) sum[k] += static_cast<uint32_t>(int32_t{rows[j][k0 + k]});
    }
    for (int k = 0; k < kBlock; ++k) acc[k0 + k] += d * sum[k];
  }
}

// The changes share one delta but for its sign, so the rows of those that fall in one frame are
// summed first and multiplied once: the same sums.
void Resampler::AddSquare(uint64_t cycle, uint32_t stride, uint64_t count, int channel,
                          int16_t delta) {
  if (count == 0) return;
  uint64_t slot = Locate(channel, cycle);
  uint64_t rest = last_[channel].rest;
  if (stride != stride_.cycle) {  // squares come in runs of one stride: divide once for it
    const uint64_t strideRest = uint64_t{stride} * restPerCycle_;
    stride_ = {stride, stride * slotsPerCycle_ + strideRest / inputHz_,
               static_cast<uint32_t>(strideRest % inputHz_)};
  }
  const uint64_t slotsPerStride = stride_.slot;
  const uint64_t restPerStride = stride_.rest;
  constexpr int kMaxRows = 16;
  const int16_t* rows[kMaxRows];
  int n = 0;
  uint64_t frame = slot >> kPhaseBits;
  int16_t first = delta;  // the sign of the frame's first change
  for (uint64_t i = 0; i < count; ++i) {
    if (i > 0) {
      slot += slotsPerStride;
      rest += restPerStride;
      const bool carry = rest >= inputHz_;
      slot += carry;
      rest -= carry ? inputHz_ : 0;
    }
    if (slot >> kPhaseBits != frame || n == kMaxRows) {
      AddAlternating(frame, channel, first, rows, n);
      frame = slot >> kPhaseBits;
      first = static_cast<int16_t>(i & 1 ? -delta : delta);
      n = 0;
    }
    rows[n++] = Row(slot);
  }
  AddAlternating(frame, channel, first, rows, n);
  last_[channel] = {cycle + (count - 1) * stride, slot, static_cast<uint32_t>(rest)};
}

size_t Resampler::Finish(uint64_t cycle, std::vector<float> (&out)[kChannels], int channels) {
  const uint64_t frame = cycle * rate_ / inputHz_;
  if (frame + 1 < emitted_) return 0;
  const size_t ready = static_cast<size_t>(frame + 1 - emitted_);
  for (int c = 0; c < channels; ++c) {
    out[c].resize(ready);
    running_[c] = Integrate(running_[c], acc_[c].data() + base_, out[c].data(), ready);
  }
  emitted_ += ready;
  base_ += ready;
  if (base_ >= kCompactAt) {
    // Only the frames a kernel can still reach hold anything past the finished ones.
    const size_t live = 4 * kTaps;  // a DMA stop lands up to one slow sample ahead
    // Channels past `channels` have never had a change, so they are still all zero.
    for (int c = 0; c < channels; ++c) {
      std::vector<uint32_t>& a = acc_[c];
      std::copy(a.begin() + base_, a.begin() + base_ + live, a.begin());
      std::fill(a.begin() + base_, a.begin() + base_ + live, 0);
    }
    base_ = 0;
  }
  return ready;
}

}  // namespace engine
