// STE DMA sound: 8-bit signed samples fetched from RAM between a frame's start and end.
#pragma once

#include <cstdint>

namespace engine {

class DmaSound {
 public:
  // Receives each new sample pair at the cycle it reaches the DAC.
  class Listener {
   public:
    virtual void DmaOutput(uint64_t cycle, int left, int right) = 0;

   protected:
    ~Listener() = default;
  };

  DmaSound(const uint8_t* ram, uint32_t ramSize, Listener& listener);
  void Reset();
  // Registers at 0xFF8900 + offset, odd bytes; RunUntil(cycle) first.
  uint8_t Read(uint32_t offset) const;
  void Write(uint32_t offset, uint8_t value, uint64_t cycle);
  void RunUntil(uint64_t cycle);
  // Cycle of the next end of frame, UINT64_MAX when not playing.
  uint64_t NextFrameEnd() const;
  bool Playing() const { return control_ & 1; }  // RunUntil has nothing to do while it is not

 private:
  uint64_t SampleCycle(uint64_t n) const;
  void Start(uint64_t cycle);
  void Stop(uint64_t cycle);
  void LatchFrame();
  bool Stereo() const { return !(mode_ & 0x80); }

  const uint8_t* ram_;
  uint32_t ramSize_;
  Listener& listener_;
  uint8_t control_ = 0;  // bit 0 play, bit 1 loop
  uint8_t mode_ = 0;     // bit 7 mono, bits 0-1 rate
  uint32_t startReg_ = 0, endReg_ = 0;
  uint32_t frameEnd_ = 0, counter_ = 0;
  uint64_t origin_ = 0;  // cycle of sample 0 of this run
  uint64_t next_ = 0;    // index of the next sample from origin_
  uint32_t divider_ = 8;
};

}  // namespace engine
