// The STE's sound: YM-2149, DMA sound and the LMC1992 behind the microwire interface, mixed,
// band-limited and resampled to the output rate as interleaved stereo 16-bit frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/st/dma_sound.h"
#include "engine/st/filter.h"
#include "engine/st/microwire.h"
#include "engine/st/resampler.h"
#include "engine/st/sound_clock.h"
#include "engine/st/ym2149.h"

namespace engine {

class Sound final : private Ym2149::Listener, private DmaSound::Listener {
 public:
  static constexpr uint32_t kCpuHz = engine::kCpuHz;  // cycles below are CPU cycles

  // ram: ST RAM (DMA reads it); kernel: Resampler::MakeKernel's.
  Sound(const uint8_t* ram, uint32_t ramSize, int outputRate, const StepKernel& kernel);
  void Reset();  // power-on state; time starts again at cycle 0
  // The YM's two ports as the bus drives them: the register select latch and the data port.
  // Data goes to and comes from the selected register at the current position (RunUntil
  // first); a select of 16 or more addresses no register: writes are lost, reads give 0xFF.
  void SelectYmRegister(uint8_t value) { ymSelect_ = value; }
  void WriteYmData(uint8_t value);
  // Whether WriteYmData(value) would change the chip (and so needs RunUntil first).
  bool YmDataChanges(uint8_t value) const {
    return ymSelect_ < 16 && ym_.Changes(ymSelect_, value);
  }
  uint8_t ReadYmData() const;
  // DMA sound and the microwire interface, `offset` from 0xFF8900, at `cycle` (RunUntil first;
  // an access stamped before the current position happens there). Byte and word accesses as
  // the bus delivers them.
  uint8_t ReadDma8(uint32_t offset, uint64_t cycle);
  uint16_t ReadDma16(uint32_t offset, uint64_t cycle);
  void WriteDma8(uint32_t offset, uint8_t value, uint64_t cycle);
  void WriteDma16(uint32_t offset, uint16_t value, uint64_t cycle);
  // Runs the chips up to `cycle`. Output frames are made when they are taken or counted, when a
  // setting they depend on changes, or when the resampler's buffer would fill.
  // Most calls (a digi's level writes) have no frame to make and DMA sound off: only the YM is
  // brought up, here.
  void RunUntil(uint64_t cycle) {
    if (now_ < cycle && cycle < producedAt_ + resampler_.MaxCyclesBetweenFinish() &&
        !dma_.Playing()) {
      ym_.RunUntil(cycle / kCpuCyclesPerYmTick);
      now_ = cycle;
      return;
    }
    RunAll(cycle);
  }
  // Takes up to maxFrames interleaved stereo int16 frames from the queue; returns how many.
  size_t TakeFrames(int16_t* out, size_t maxFrames);
  size_t QueuedFrames();
  // DMA sound end-of-frame events: the cycle of the next one after the current position, or
  // UINT64_MAX when DMA sound is off. RunUntil must be called up to it first.
  uint64_t NextDmaFrameEnd() const { return dma_.NextFrameEnd(); }
  // Voice 0..2: 4-bit amplitude setting, 15 under envelope control (the register's mode bit).
  uint8_t ChannelLevel(int voice) const;
  uint8_t YmRegister(int index) const;  // last value written (masked as the chip keeps it)
  int SelectedYmRegister() const { return ymSelect_; }
  void SetOutputFilter(bool on);
  void SetVolume(int percent);  // 100 = full

 private:
  void YmOutput(uint64_t tick, int32_t level) override;
  void YmSquare(uint64_t tick, uint64_t count, int32_t level, int32_t before) override;
  void DmaOutput(uint64_t cycle, int left, int right) override;
  void RunAll(uint64_t cycle);
  void Produce();
  void MixYmAlone(size_t n);  // a take's n frames into mixed_, both sides
  void MixWithDma(size_t n);
  void UpdateGains();

  int rate_;
  Ym2149 ym_;
  DmaSound dma_;
  Microwire microwire_;
  Resampler resampler_;
  uint64_t now_ = 0;
  uint64_t producedAt_ = 0;  // now_ at the last Produce
  int ymSelect_ = 0;
  int32_t ymLevel_ = 0;
  int dmaLeft_ = 0, dmaRight_ = 0;
  bool filterOn_ = false;
  float volume_ = 1.0f;
  float ymGain_ = 1.0f, leftGain_ = 1.0f, rightGain_ = 1.0f;
  // One side's output stage: the coupling capacitor, the RC low-pass and the tone controls.
  struct Stage {
    DcBlocker dc;
    OnePoleLowPass lowPass;
    Shelf bass, treble;
    float Process(float v, bool filterOn, bool toneOn) {
      v = dc.Process(v);
      if (filterOn) v = lowPass.Process(v);
      if (toneOn) v = treble.Process(bass.Process(v));
      return v;
    }
  };
  Stage stage_[2];
  bool toneOn_ = false;
  bool dmaUsed_ = false;
  std::vector<float> frames_[Resampler::kChannels];
  std::vector<float> mixed_;  // a take's samples, interleaved, before they are rounded
  // Frames [queueHead_, queueEnd_) wait to be taken; the vector never shrinks, so that making
  // frames does not clear space each time only to write over it.
  std::vector<int16_t> queue_;
  size_t queueHead_ = 0, queueEnd_ = 0;
};

}  // namespace engine
