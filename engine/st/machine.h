// A PAL Atari STE: the 68000, 4 MiB of RAM, our ROM, the MFP, the YM-2149 and DMA sound. The
// CPU runs until the next device event, the event is served at its exact cycle, and so on; the
// devices are brought up to the cycle of every access the CPU makes to them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/m68k/cpu.h"
#include "engine/st/cpu_observer.h"
#include "engine/st/display_lines.h"
#include "engine/st/io_bus.h"
#include "engine/st/io_ports.h"
#include "engine/st/mfp.h"
#include "engine/st/ram.h"
#include "engine/st/sound.h"
#include "engine/st/tos.h"
#include "engine/st/ym_port.h"
#include "engine/st/ym_trace.h"

namespace engine {

// What the ROM asks of the player: init finished, a replay tick, play returned, a fault.
class HostCallListener {
 public:
  virtual ~HostCallListener() = default;
  virtual void OnHostCall(uint16_t code, m68k::Cpu& cpu) = 0;
};

class Machine final : public m68k::Bus {
 public:
  // kernel: Resampler::MakeKernel's, outliving the machine.
  Machine(int outputRate, HostCallListener& listener, const StepKernel& kernel);
  ~Machine() override;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Ram& ram() { return ram_; }
  m68k::Cpu& cpu() { return *cpu_; }
  Mfp& mfp() { return mfp_; }
  Sound& sound() { return *sound_; }
  Tos& tos() { return tos_; }
  YmTrace& trace() { return trace_; }
  uint64_t cycle() const { return cpu_->cycles(); }

  // Runs everything up to `cycle`, or until Stop() is called from a host call.
  void RunUntil(uint64_t cycle);
  void Stop();
  // nullptr for none. The observer must outlive its use.
  void SetCpuObserver(CpuObserver* observer) { observer_ = observer; }
  // A word of RAM or ROM as an instruction fetch would see it; 0 elsewhere. No device is touched.
  uint16_t PeekWord(uint32_t address) const;

  // Device accesses made by the host (TOS calls) at the current cycle, through the same decoding
  // as the CPU's.
  uint8_t HostRead8(uint32_t address);
  void HostWrite8(uint32_t address, uint8_t value);

  // m68k::Bus
  uint8_t Read8(uint32_t address, m68k::FunctionCode fc, uint64_t cycle, bool& fault) override;
  uint16_t Read16(uint32_t address, m68k::FunctionCode fc, uint64_t cycle, bool& fault) override;
  void Write8(uint32_t address, uint8_t value, m68k::FunctionCode fc, uint64_t cycle,
              bool& fault) override;
  void Write16(uint32_t address, uint16_t value, m68k::FunctionCode fc, uint64_t cycle,
               bool& fault) override;
  uint64_t WriteAlternate(uint32_t address, uint32_t value, int bytes, m68k::FunctionCode fc,
                          uint64_t cycle, uint64_t gridMask) override;
  int AcknowledgeInterrupt(int level, uint64_t cycle) override;
  uint64_t NextRunTarget(uint64_t now) override;
  bool HostCall(m68k::Cpu& cpu, uint16_t opcode) override;

 private:
  void PowerOn();
  void MapDevices();
  void PsgAsTosLeavesIt();
  uint64_t NextEvent() const;
  uint64_t NextEvent(uint64_t dmaFrameEnd) const;
  uint64_t TargetAfter(uint64_t now, uint64_t nextEvent) const;
  uint64_t ServeEvents(uint64_t now);
  void ServeDmaFrameEnds(uint64_t now);
  void UpdateInterruptLevel();
  void StepObserved();
  void AfterDeviceWrite();
  // The device range that answers `address` (24 bits), brought up to `cycle`; nullptr and
  // `fault` set where nothing answers.
  const IoBus::Range* Reach(uint32_t address, uint64_t cycle, bool& fault);
  const IoBus::Range* ReachFromCpu(uint32_t address, uint64_t cycle, bool write, bool& fault);
  void Wrote(const IoBus::Range& range);
  [[gnu::noinline]] void WriteYmChip(uint8_t value, uint64_t cycle, int wait);
  [[gnu::noinline]] void WriteOtherDevice8(uint32_t address, uint8_t value, uint64_t cycle,
                                           bool& fault);

  HostCallListener& listener_;
  Ram ram_;
  std::array<uint8_t, 0x1000> rom_{};
  std::unique_ptr<Sound> sound_;
  DisplayLines displayLines_;
  Mfp mfp_;
  Tos tos_;
  YmTrace trace_;
  YmPort ymPort_;
  DmaSoundPort dmaSoundPort_;
  MfpPort mfpPort_;
  AciaPort aciaPort_;
  // Memory configuration, the shifter (palette, screen base, sync), the floppy DMA and the
  // STE's joypad ports: tunes touch them for raster bars and set-up, and a bus error there
  // would end them.
  LatchPort memoryConfig_{0x100}, shifter_{0x100}, floppyDma_{0x10}, joypads_{0x40};
  IoBus bus_;
  std::unique_ptr<m68k::Cpu> cpu_;
  uint64_t nextVbl_ = 0;
  uint64_t runEnd_ = 0;  // RunUntil's cycle while it runs
  uint64_t runTarget_ = 0;
  bool vblPending_ = false;
  bool stopRequested_ = false;
  CpuObserver* observer_ = nullptr;
  int interruptLevel_ = 0;     // the level the processor's IPL input is at
  int acknowledgedLevel_ = 0;  // of the interrupt taken in the observed step
};

}  // namespace engine
