#include "engine/st/dma_sound.h"

#include "engine/st/sound_clock.h"

namespace engine {
namespace {

// Atari's STE documentation: 50,066 Hz and its halves 25,033, 12,517 and 6,258 Hz.
constexpr uint64_t kFastestHz = 50066;

// Frame address registers: high, middle, low byte at offsets +1, +3, +5; 22 address bits, and
// the STE ignores bit 0 of the low byte.
uint32_t SetAddressByte(uint32_t reg, int which, uint8_t value) {
  constexpr uint8_t kMask[3] = {0x3f, 0xff, 0xfe};
  const int shift = 16 - 8 * which;
  return (reg & ~(0xffu << shift)) |
         (uint32_t{static_cast<uint8_t>(value & kMask[which])} << shift);
}

}  // namespace

DmaSound::DmaSound(const uint8_t* ram, uint32_t ramSize, Listener& listener)
    : ram_(ram), ramSize_(ramSize), listener_(listener) {}

void DmaSound::Reset() {
  control_ = mode_ = 0;
  startReg_ = endReg_ = frameEnd_ = counter_ = 0;
  origin_ = next_ = 0;
  divider_ = 8;
}

uint64_t DmaSound::SampleCycle(uint64_t n) const {
  return origin_ + n * divider_ * kCpuHz / kFastestHz;
}

uint8_t DmaSound::Read(uint32_t offset) const {
  auto byteOf = [](uint32_t reg, int which) {
    return static_cast<uint8_t>(reg >> (16 - 8 * which));
  };
  switch (offset) {
    case 0x01:
      return control_;
    case 0x03:
    case 0x05:
    case 0x07:
      return byteOf(startReg_, (offset - 0x03) / 2);
    case 0x09:
    case 0x0b:
    case 0x0d:
      return byteOf(counter_, (offset - 0x09) / 2);
    case 0x0f:
    case 0x11:
    case 0x13:
      return byteOf(endReg_, (offset - 0x0f) / 2);
    case 0x21:
      return mode_;
    default:
      return 0;
  }
}

void DmaSound::Write(uint32_t offset, uint8_t value, uint64_t cycle) {
  switch (offset) {
    case 0x01: {
      const bool wasPlaying = control_ & 1;
      control_ = value & 3;
      if ((control_ & 1) && !wasPlaying) Start(cycle);
      if (!(control_ & 1) && wasPlaying) Stop(cycle);
      break;
    }
    case 0x03:
    case 0x05:
    case 0x07:
      startReg_ = SetAddressByte(startReg_, (offset - 0x03) / 2, value);
      break;
    case 0x0f:
    case 0x11:
    case 0x13:
      endReg_ = SetAddressByte(endReg_, (offset - 0x0f) / 2, value);
      break;
    case 0x21:
      mode_ = value & 0x83;
      // A new rate applies from the next sample on.
      if (control_ & 1) {
        origin_ = SampleCycle(next_);
        next_ = 0;
      }
      divider_ = 8u >> (mode_ & 3);
      break;
    default:
      break;
  }
}

void DmaSound::LatchFrame() {
  counter_ = startReg_;
  frameEnd_ = endReg_;
}

void DmaSound::Start(uint64_t cycle) {
  LatchFrame();
  origin_ = cycle;
  next_ = 1;
}

void DmaSound::Stop(uint64_t cycle) {
  control_ &= ~1;
  listener_.DmaOutput(cycle, 0, 0);
}

void DmaSound::RunUntil(uint64_t cycle) {
  while ((control_ & 1) && SampleCycle(next_) <= cycle) {
    const uint64_t at = SampleCycle(next_++);
    auto sample = [&](uint32_t address) {
      return address < ramSize_ ? static_cast<int8_t>(ram_[address]) : 0;
    };
    const int left = sample(counter_);
    const int right = Stereo() ? sample(counter_ + 1) : left;
    counter_ += Stereo() ? 2 : 1;
    listener_.DmaOutput(at, left, right);
    if (counter_ >= frameEnd_) {
      if (control_ & 2) {
        LatchFrame();
      } else {
        Stop(SampleCycle(next_));
      }
    }
  }
}

uint64_t DmaSound::NextFrameEnd() const {
  if (!(control_ & 1)) return UINT64_MAX;
  const uint32_t step = Stereo() ? 2 : 1;
  const uint64_t left = counter_ < frameEnd_ ? (frameEnd_ - counter_ + step - 1) / step : 1;
  return SampleCycle(next_ + left - 1);
}

}  // namespace engine
