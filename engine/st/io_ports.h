// The other devices of the STE's I/O area as the bus reaches them: DMA sound and the microwire
// interface, the MFP, the keyboard and MIDI ACIAs, and the registers that only keep a value.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/st/io_bus.h"
#include "engine/st/mfp.h"
#include "engine/st/sound.h"

namespace engine {

// 0xFF8900..0xFF893F.
class DmaSoundPort final : public IoDevice {
 public:
  explicit DmaSoundPort(Sound& sound) : sound_(sound) {}
  void RunUntil(uint64_t cycle) override { sound_.RunUntil(cycle); }
  uint8_t Read8(uint32_t offset, uint64_t cycle) override { return sound_.ReadDma8(offset, cycle); }
  void Write8(uint32_t offset, uint8_t value, uint64_t cycle) override {
    sound_.WriteDma8(offset, value, cycle);
  }
  uint16_t Read16(uint32_t offset, uint64_t cycle) override {
    return sound_.ReadDma16(offset, cycle);
  }
  void Write16(uint32_t offset, uint16_t value, uint64_t cycle) override {
    sound_.WriteDma16(offset, value, cycle);
  }

 private:
  Sound& sound_;
};

// 0xFFFA00..0xFFFA3F: the 68901 sits on the lower data byte, its registers at the odd bytes;
// the even bytes read high.
class MfpPort final : public IoDevice {
 public:
  explicit MfpPort(Mfp& mfp) : mfp_(mfp) {}
  void RunUntil(uint64_t cycle) override { mfp_.RunUntil(cycle); }
  uint8_t Read8(uint32_t offset, uint64_t cycle) override {
    return (offset & 1) ? mfp_.Read(offset >> 1, cycle) : 0xff;
  }
  void Write8(uint32_t offset, uint8_t value, uint64_t cycle) override {
    if (offset & 1) mfp_.Write(offset >> 1, value, cycle);
  }

 private:
  Mfp& mfp_;
};

// 0xFFFC00..0xFFFC07: the keyboard and MIDI ACIAs, always ready to send and with nothing
// received; what is sent goes nowhere.
class AciaPort final : public IoDevice {
 public:
  void RunUntil(uint64_t) override {}
  uint8_t Read8(uint32_t offset, uint64_t) override {
    constexpr uint8_t kTransmitEmpty = 0x02;
    return (offset & 3) == 0 ? kTransmitEmpty : 0;
  }
  void Write8(uint32_t, uint8_t, uint64_t) override {}
};

// Registers that keep what is written and nothing more.
class LatchPort final : public IoDevice {
 public:
  explicit LatchPort(uint32_t size) : bytes_(size, 0) {}
  void RunUntil(uint64_t) override {}
  uint8_t Read8(uint32_t offset, uint64_t) override { return bytes_[offset]; }
  void Write8(uint32_t offset, uint8_t value, uint64_t) override { bytes_[offset] = value; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
