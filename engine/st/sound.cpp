#include "engine/st/sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/st/pcm.h"

namespace engine {
namespace {

constexpr uint32_t kMicrowireData = 0x22;
constexpr uint32_t kMicrowireMask = 0x24;
constexpr int kDmaScale = 128;  // a full-scale DMA sample swings as far as the YM's whole range
// The YM's output is one-sided, so with its DC removed a loud passage can swing almost its whole
// range one way, plus the band-limited overshoot of a square (about 9 %): full-range tunes such
// as the corpus' loudest clipped without this.
constexpr float kYmHeadroom = 0.85f;
constexpr double kDcCornerHz = 8;  // well below the lowest note a tune plays
// The ST's audio output passes an RC low-pass before the monitor; its corner is not in any
// document we have, so this is an estimate that takes the edge off square waves.
constexpr double kLowPassHz = 8000;

// The LMC1992's tone controls turn over where the STE's capacitors put them; their values are
// not in any document we have, so the corners are those of the data sheet family's typical
// response curves, an estimate.
constexpr double kBassHz = 100;
constexpr double kTrebleHz = 10000;

bool IsMicrowire(uint32_t offset) {
  return offset >= kMicrowireData && offset < kMicrowireMask + 2;
}
float FromDb(int db) {
  return static_cast<float>(std::pow(10.0, db / 20.0));
}

}  // namespace

Sound::Sound(const uint8_t* ram, uint32_t ramSize, int outputRate, const StepKernel& kernel)
    : rate_(std::clamp(outputRate, 8000, 192000)),
      ym_(*this),
      dma_(ram, ramSize, *this),
      resampler_(rate_, kCpuHz, kernel),
      stage_{{{kDcCornerHz, rate_}, {kLowPassHz, rate_}, {}, {}},
             {{kDcCornerHz, rate_}, {kLowPassHz, rate_}, {}, {}}} {
  Reset();
}

void Sound::Reset() {
  now_ = 0;
  producedAt_ = 0;
  ym_.Reset(0);
  dma_.Reset();
  microwire_.Reset();
  resampler_.Reset();
  ymSelect_ = 0;
  ymLevel_ = 0;
  dmaLeft_ = dmaRight_ = 0;
  dmaUsed_ = false;
  for (Stage& stage : stage_) {
    stage.dc.Reset();
    stage.lowPass.Reset();
    stage.bass.Reset();
    stage.treble.Reset();
  }
  queue_.clear();
  queueHead_ = queueEnd_ = 0;
  UpdateGains();
}

void Sound::SetOutputFilter(bool on) {
  Produce();
  filterOn_ = on;
}

void Sound::SetVolume(int percent) {
  Produce();
  volume_ = static_cast<float>(std::clamp(percent, 0, 400)) / 100.0f;
  UpdateGains();
}

void Sound::UpdateGains() {
  const Lmc1992Settings& s = microwire_.Settings();
  constexpr float kYmMix[3] = {0.25f, 1.0f, 0.0f};  // -12 dB, mixed, off
  ymGain_ = kYmMix[s.ymMix] * kYmHeadroom;
  const float master = FromDb(s.masterDb) * volume_;
  leftGain_ = master * FromDb(s.leftDb);
  rightGain_ = master * FromDb(s.rightDb);
  toneOn_ = s.bassDb != 0 || s.trebleDb != 0;
  for (int c = 0; c < 2; ++c) {
    stage_[c].bass.Set(true, kBassHz, rate_, s.bassDb);
    stage_[c].treble.Set(false, kTrebleHz, rate_, s.trebleDb);
  }
}

uint8_t Sound::ChannelLevel(int voice) const {
  return voice >= 0 && voice < 3 ? ym_.Level(voice) : 0;
}

uint8_t Sound::YmRegister(int index) const {
  return index >= 0 && index < 16 ? ym_.Read(index) : 0;
}

// Frames are made only when someone takes them, something they depend on changes, or the
// resampler's buffer is full: digis write the YM far more often than a frame ends.
void Sound::RunAll(uint64_t cycle) {
  while (now_ < cycle) {
    const uint64_t full = producedAt_ + resampler_.MaxCyclesBetweenFinish();
    const uint64_t to = std::min(cycle, full);
    ym_.RunUntil(to / kCpuCyclesPerYmTick);
    dma_.RunUntil(to);
    now_ = to;
    if (now_ == full) Produce();
  }
}

void Sound::YmOutput(uint64_t tick, int32_t level) {
  resampler_.AddStep(tick * kCpuCyclesPerYmTick, 0, static_cast<int16_t>(level - ymLevel_));
  ymLevel_ = level;
}

void Sound::YmSquare(uint64_t tick, uint64_t count, int32_t level, int32_t before) {
  resampler_.AddSquare(tick * kCpuCyclesPerYmTick, kCpuCyclesPerYmTick, count, 0,
                       static_cast<int16_t>(level - before));
  ymLevel_ = (count & 1) ? level : before;
}

void Sound::DmaOutput(uint64_t cycle, int left, int right) {
  if (!dmaUsed_) {
    Produce();  // what was finished before DMA sound started, from the YM alone
    dmaUsed_ = true;
    stage_[1] = stage_[0];
  }
  if (left != dmaLeft_)
    resampler_.AddStep(cycle, 1, static_cast<int16_t>((left - dmaLeft_) * kDmaScale));
  if (right != dmaRight_) {
    resampler_.AddStep(cycle, 2, static_cast<int16_t>((right - dmaRight_) * kDmaScale));
  }
  dmaLeft_ = left;
  dmaRight_ = right;
}

// Until a tune first uses DMA sound both sides carry the YM alone, so one side is filtered. The
// samples are rounded in a pass of their own.
void Sound::Produce() {
  // A YM write lands on the tick at or before its cycle, so only frames before that tick are done.
  const uint64_t done = now_ / kCpuCyclesPerYmTick * kCpuCyclesPerYmTick;
  producedAt_ = now_;
  const size_t n = resampler_.Finish(done, frames_, dmaUsed_ ? Resampler::kChannels : 1);
  const size_t base = queueEnd_;
  queueEnd_ += 2 * n;
  if (queue_.size() < queueEnd_) queue_.resize(queueEnd_);
  if (mixed_.size() < 2 * n) mixed_.resize(2 * n);
  if (dmaUsed_) {
    MixWithDma(n);
  } else {
    MixYmAlone(n);
  }
  ToPcm(mixed_.data(), queue_.data() + base, 2 * n);
}

// The mixing loops run on copies of the stages and settings, so that the filters' state stays in
// registers rather than going back to memory at every frame.
void Sound::MixYmAlone(size_t n) {
  const float* ym = frames_[0].data();
  float* mixed = mixed_.data();
  const float ymGain = ymGain_, left = leftGain_, right = rightGain_;
  const bool filterOn = filterOn_, toneOn = toneOn_;
  Stage stage = stage_[0];
  for (size_t i = 0; i < n; ++i) {
    const float v = stage.Process(ym[i] * ymGain, filterOn, toneOn);
    mixed[2 * i] = v * left;
    mixed[2 * i + 1] = v * right;
  }
  stage_[0] = stage;
}

void Sound::MixWithDma(size_t n) {
  const float* ym = frames_[0].data();
  const float* dma[2] = {frames_[1].data(), frames_[2].data()};
  float* mixed = mixed_.data();
  const float ymGain = ymGain_, gain[2] = {leftGain_, rightGain_};
  const bool filterOn = filterOn_, toneOn = toneOn_;
  Stage stage[2] = {stage_[0], stage_[1]};
  for (size_t i = 0; i < n; ++i) {
    for (int c = 0; c < 2; ++c) {
      const float v = stage[c].Process(ym[i] * ymGain + dma[c][i], filterOn, toneOn);
      mixed[2 * i + c] = v * gain[c];
    }
  }
  stage_[0] = stage[0];
  stage_[1] = stage[1];
}

size_t Sound::QueuedFrames() {
  Produce();
  return (queueEnd_ - queueHead_) / 2;
}

size_t Sound::TakeFrames(int16_t* out, size_t maxFrames) {
  const size_t n = std::min(maxFrames, QueuedFrames());
  std::copy_n(queue_.data() + queueHead_, n * 2, out);  // no memcpy: out may be null when n is 0
  queueHead_ += n * 2;
  if (queueHead_ == queueEnd_) {
    queueHead_ = queueEnd_ = 0;
  } else if (queueHead_ > queueEnd_ / 2) {
    std::copy(queue_.begin() + static_cast<ptrdiff_t>(queueHead_),
              queue_.begin() + static_cast<ptrdiff_t>(queueEnd_), queue_.begin());
    queueEnd_ -= queueHead_;
    queueHead_ = 0;
  }
  return n;
}

void Sound::WriteYmData(uint8_t value) {
  if (ymSelect_ < 16) ym_.Write(ymSelect_, value);
}

uint8_t Sound::ReadYmData() const {
  return ymSelect_ < 16 ? ym_.Read(ymSelect_) : 0xff;
}

uint8_t Sound::ReadDma8(uint32_t offset, uint64_t cycle) {
  cycle = std::max(cycle, now_);
  if (IsMicrowire(offset)) {
    const uint16_t word = microwire_.Read(offset & ~1u, cycle);
    return static_cast<uint8_t>((offset & 1) ? word : word >> 8);
  }
  return dma_.Read(offset);
}

uint16_t Sound::ReadDma16(uint32_t offset, uint64_t cycle) {
  if (IsMicrowire(offset)) return microwire_.Read(offset, std::max(cycle, now_));
  return static_cast<uint16_t>(ReadDma8(offset, cycle) << 8 | ReadDma8(offset + 1, cycle));
}

void Sound::WriteDma8(uint32_t offset, uint8_t value, uint64_t cycle) {
  cycle = std::max(cycle, now_);
  if (IsMicrowire(offset)) {
    // A byte write lands in its half of the word register and starts a transfer like a word.
    const uint32_t word = offset & ~1u;
    const uint16_t old = microwire_.Read(word, cycle);
    const uint16_t merged = (offset & 1) ? (old & 0xff00) | value : (old & 0x00ff) | value << 8;
    WriteDma16(word, merged, cycle);
    return;
  }
  dma_.Write(offset, value, cycle);
}

void Sound::WriteDma16(uint32_t offset, uint16_t value, uint64_t cycle) {
  if (IsMicrowire(offset)) {
    Produce();  // the frames before the write keep the old settings
    microwire_.Write(offset, value, std::max(cycle, now_));
    UpdateGains();
    return;
  }
  WriteDma8(offset, static_cast<uint8_t>(value >> 8), cycle);
  WriteDma8(offset + 1, static_cast<uint8_t>(value), cycle);
}

}  // namespace engine
