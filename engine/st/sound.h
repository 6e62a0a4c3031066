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

  Sound(const uint8_t* ram, uint32_t ramSize, int outputRate);  // ram: ST RAM (DMA reads it)
  void Reset();  // power-on state; time starts again at cycle 0
  // Registers at 0xFF8800..0xFF88FF (YM, mirrored; select at even offsets 0, read at 0,
  // write at 2, as the ST decodes them) and 0xFF8900..0xFF893F (DMA sound and microwire).
  // `address` is the full 24-bit address. Byte and word accesses as the bus delivers them.
  uint8_t Read8(uint32_t address, uint64_t cycle);
  uint16_t Read16(uint32_t address, uint64_t cycle);
  void Write8(uint32_t address, uint8_t value, uint64_t cycle);
  void Write16(uint32_t address, uint16_t value, uint64_t cycle);
  // Runs the chips up to `cycle`, producing output frames into an internal queue.
  void RunUntil(uint64_t cycle);
  // Takes up to maxFrames interleaved stereo int16 frames from the queue; returns how many.
  size_t TakeFrames(int16_t* out, size_t maxFrames);
  size_t QueuedFrames() const { return (queue_.size() - queueHead_) / 2; }
  // DMA sound end-of-frame events: the cycle of the next one after the current position, or
  // UINT64_MAX when DMA sound is off. RunUntil must be called up to it first.
  uint64_t NextDmaFrameEnd() const { return dma_.NextFrameEnd(); }
  // Voice 0..2: 4-bit amplitude setting, 15 under envelope control (the register's mode bit).
  uint8_t ChannelLevel(int voice) const;
  uint8_t YmRegister(int index) const;  // last value written (masked as the chip keeps it)
  int SelectedYmRegister() const { return ymSelect_; }
  void SetOutputFilter(bool on) { filterOn_ = on; }
  void SetVolume(int percent);  // 100 = full

 private:
  void YmOutput(uint64_t tick, int32_t level) override;
  void DmaOutput(uint64_t cycle, int left, int right) override;
  void Produce();
  void UpdateGains();
  void WriteYm(uint32_t address, uint8_t value, uint64_t cycle);
  uint8_t ReadDma(uint32_t offset, uint64_t cycle);
  void WriteDma(uint32_t offset, uint8_t value, uint64_t cycle);

  int rate_;
  Ym2149 ym_;
  DmaSound dma_;
  Microwire microwire_;
  Resampler resampler_;
  uint64_t now_ = 0;
  int ymSelect_ = 0;
  int32_t ymLevel_ = 0;
  int dmaLeft_ = 0, dmaRight_ = 0;
  bool filterOn_ = false;
  float volume_ = 1.0f;
  float ymGain_ = 1.0f, leftGain_ = 1.0f, rightGain_ = 1.0f;
  DcBlocker dc_[2];
  OnePoleLowPass lowPass_[2];
  bool toneOn_ = false;
  Shelf bass_[2], treble_[2];
  bool dmaUsed_ = false;
  std::vector<float> frames_[Resampler::kChannels];
  std::vector<int16_t> queue_;
  size_t queueHead_ = 0;
};

}  // namespace engine
