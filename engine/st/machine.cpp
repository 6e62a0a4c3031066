#include "engine/st/machine.h"

#include <algorithm>

#include "engine/st/clocks.h"
#include "engine/st/host_call.h"
#include "engine/st/low_memory.h"

namespace engine {
namespace {

constexpr uint32_t kAddressMask = 0xFFFFFF;
constexpr uint32_t kIoBase = 0xFF8000;
constexpr uint16_t kTosVectorRegister = 0x48;  // vectors 0x40.., software end of interrupt
constexpr uint8_t kTimerC200Hz = 192;          // 2,457,600 / 64 / 192
constexpr uint8_t kTimerCPrescale64 = 0x50;
constexpr uint8_t kAciaTransmitEmpty = 0x02;
constexpr int kMfpLevel = 6;
constexpr int kVblLevel = 4;
constexpr int kDmaGpipBit = 7;
constexpr int kMaxFrameEndsPerEvent = 4096;
// Display enable in a 50 Hz low-resolution frame: 200 lines from line 63, each ending 376
// cycles into its 512 (the shifter's 320 pixels start 56 cycles in); timer B's input counts
// these ends.
constexpr uint64_t kCyclesPerLine = 512;
constexpr uint64_t kFirstDisplayLine = 63;
constexpr uint64_t kDisplayLines = 200;
constexpr uint64_t kDisplayEndInLine = 376;

// The first end of a display line after `cycle`; frames start at multiples of kCyclesPerVbl.
uint64_t DisplayLineEndAfter(uint64_t cycle) {
  const uint64_t frame = cycle / kCyclesPerVbl * kCyclesPerVbl;
  const uint64_t first = frame + kFirstDisplayLine * kCyclesPerLine + kDisplayEndInLine;
  const uint64_t last = first + (kDisplayLines - 1) * kCyclesPerLine;
  if (cycle < first) return first;
  if (cycle < last) return first + ((cycle - first) / kCyclesPerLine + 1) * kCyclesPerLine;
  return first + kCyclesPerVbl;
}

bool InRange(uint32_t address, uint32_t first, uint32_t last) {
  return address >= first && address <= last;
}
bool IsSound(uint32_t a) {
  return InRange(a, 0xFF8800, 0xFF88FF) || InRange(a, 0xFF8900, 0xFF893F);
}
bool IsMfp(uint32_t a) {
  return InRange(a, 0xFFFA00, 0xFFFA3F);
}
bool IsAcia(uint32_t a) {
  return InRange(a, 0xFFFC00, 0xFFFC07);
}
// The YM sits on the upper data byte and decodes A1 only: data writes at 0xFF8802 + 4n.
bool IsYmData(uint32_t a) {
  return (a & 0xFFFF03) == 0xFF8802;
}
// Registers that keep what is written and nothing more: memory configuration, the shifter
// (palette, screen base, sync), the floppy DMA and the STE's joypad ports. Tunes touch them for
// raster bars and set-up; a bus error there would end them.
bool IsLatch(uint32_t a) {
  return InRange(a, 0xFF8000, 0xFF80FF) || InRange(a, 0xFF8200, 0xFF82FF) ||
         InRange(a, 0xFF8600, 0xFF860F) || InRange(a, 0xFF9200, 0xFF923F);
}

}  // namespace

Machine::Machine(int outputRate, HostCallListener& listener)
    : listener_(listener),
      ram_(kRamSize),
      sound_(std::make_unique<Sound>(ram_.data(), kRamSize, outputRate)),
      tos_(*this),
      cpu_(std::make_unique<m68k::Cpu>(*this)) {
  PowerOn();
}

Machine::~Machine() = default;

void Machine::PowerOn() {
  std::copy_n(kRomImage, std::min(kRomImageSize, rom_.size()), rom_.begin());
  InstallLowMemory(ram_, rom_.data());
  cpu_->MapMemory(0, kRamSize, ram_.data(), true);
  cpu_->MapMemory(kRomBase, kRomSize, rom_.data(), false);
  sound_->Reset();
  ioLatch_[0x820A - 0x8000] = 0x02;  // 50 Hz sync
  ioLatch_[0x8201 - 0x8000] = uint8_t(kScreenBase >> 16);
  ioLatch_[0x8203 - 0x8000] = uint8_t(kScreenBase >> 8);
  // The MFP as TOS leaves it: vectors at 0x100, software end of interrupt, timer C at 200 Hz.
  mfp_.Write(Mfp::kVr, kTosVectorRegister, 0);
  mfp_.Write(Mfp::kTcdr, kTimerC200Hz, 0);
  mfp_.Write(Mfp::kTcdcr, kTimerCPrescale64, 0);
  mfp_.Write(Mfp::kIerb, 1u << Mfp::kTimerC, 0);
  mfp_.Write(Mfp::kImrb, 1u << Mfp::kTimerC, 0);
  tos_.Reset(kTuneBase, kScreenBase);
  cpu_->Reset();
  nextVbl_ = kCyclesPerVbl;
}

void Machine::Stop() {
  stopRequested_ = true;
  cpu_->StopRun();
}

uint64_t Machine::NextDisplayLineEnd() const {
  if (mfp_.TimerControl(Mfp::kB) != MfpTimer::kEventCount) return kNever;
  return DisplayLineEndAfter(linesServed_);
}

uint64_t Machine::NextEvent() const {
  return std::min({mfp_.NextEvent(), nextVbl_, sound_->NextDmaFrameEnd(), trace_.NextBoundary(),
                   NextDisplayLineEnd()});
}

void Machine::RunUntil(uint64_t cycle) {
  stopRequested_ = false;
  while (!stopRequested_ && cpu_->cycles() < cycle) {
    // At least one cycle each time round, so that a device that keeps reporting an event as
    // due cannot hold the machine still.
    runTarget_ = std::max(std::min(cycle, NextEvent()), cpu_->cycles() + 1);
    cpu_->Run(runTarget_);
    ServeEvents(cpu_->cycles());
  }
}

void Machine::ServeDmaFrameEnds(uint64_t now) {
  // Bounded: a frame ends at most once per sample, and a run never serves more than a few.
  for (int served = 0; served < kMaxFrameEndsPerEvent; ++served) {
    const uint64_t at = sound_->NextDmaFrameEnd();
    if (at > now) return;
    sound_->RunUntil(at);
    if (sound_->NextDmaFrameEnd() <= at) sound_->RunUntil(at + 1);
    // The STE feeds the end of a frame to timer A's input and, through the XOR with the
    // monitor line, to GPIP 7: one pulse here raises GPIP 7 whichever edge AER selects.
    mfp_.PulseTimerInput(Mfp::kA, at);
    mfp_.SetGpipInput(kDmaGpipBit, false, at);
    mfp_.SetGpipInput(kDmaGpipBit, true, at);
  }
}

void Machine::ServeDisplayLines(uint64_t now) {
  for (uint64_t at = NextDisplayLineEnd(); at <= now; at = NextDisplayLineEnd()) {
    mfp_.PulseTimerInput(Mfp::kB, at);
    linesServed_ = at;
  }
  linesServed_ = now;
}

void Machine::ServeEvents(uint64_t now) {
  ServeDmaFrameEnds(now);
  ServeDisplayLines(now);
  mfp_.RunUntil(now);
  while (nextVbl_ <= now) {
    vblPending_ = true;  // the GLUE holds the request until it is acknowledged
    nextVbl_ += kCyclesPerVbl;
  }
  trace_.CloseRowsUntil(now, *sound_);
  UpdateInterruptLevel();
}

void Machine::UpdateInterruptLevel() {
  cpu_->SetInterruptLevel(mfp_.InterruptRequested() ? kMfpLevel : vblPending_ ? kVblLevel : 0);
}

void Machine::AfterDeviceWrite() {
  UpdateInterruptLevel();
  if (NextEvent() < runTarget_) cpu_->StopRun();  // a new event is due before the run ends
}

int Machine::AcknowledgeInterrupt(int level, uint64_t cycle) {
  int vector = kSpurious;
  if (level == kMfpLevel) {
    const int served = mfp_.Acknowledge(cycle);
    if (served >= 0) vector = served;
  } else if (level == kVblLevel && vblPending_) {
    vblPending_ = false;
    vector = kAutovector;
  }
  UpdateInterruptLevel();
  return vector;
}

bool Machine::HostCall(m68k::Cpu& cpu, uint16_t opcode) {
  // Only the ROM may call the host; a tune's own line-F opcode takes the exception.
  const uint32_t pc = cpu.registers().pc & kAddressMask;
  if (pc < kRomBase || pc >= kRomBase + kRomSize) return false;
  switch (opcode) {
    case kHostGemdos:
      tos_.Gemdos(cpu);
      break;
    case kHostBios:
      tos_.Bios(cpu);
      break;
    case kHostXbios:
      tos_.Xbios(cpu);
      break;
    default:
      listener_.OnHostCall(opcode, cpu);
      break;
  }
  return true;
}

uint8_t Machine::IoRead8(uint32_t address, uint64_t cycle, bool& fault) {
  if (IsSound(address)) {
    sound_->RunUntil(cycle);
    return sound_->Read8(address, cycle);
  }
  if (IsMfp(address)) return (address & 1) ? mfp_.Read((address & 0x3F) >> 1, cycle) : 0xFF;
  if (IsAcia(address)) return (address & 3) == 0 ? kAciaTransmitEmpty : 0;
  if (IsLatch(address)) return ioLatch_[address - kIoBase];
  fault = true;
  return 0xFF;
}

void Machine::SoundWrite8(uint32_t address, uint8_t value, uint64_t cycle) {
  sound_->RunUntil(cycle);
  if (IsYmData(address)) {
    trace_.CloseRowsUntil(cycle, *sound_);
    trace_.OnDataWrite(sound_->SelectedYmRegister(), value);
  }
  sound_->Write8(address, value, cycle);
  AfterDeviceWrite();
}

void Machine::SoundWrite16(uint32_t address, uint16_t value, uint64_t cycle) {
  sound_->RunUntil(cycle);
  if (IsYmData(address)) {
    trace_.CloseRowsUntil(cycle, *sound_);
    trace_.OnDataWrite(sound_->SelectedYmRegister(), uint8_t(value >> 8));
  }
  sound_->Write16(address, value, cycle);
  AfterDeviceWrite();
}

void Machine::IoWrite8(uint32_t address, uint8_t value, uint64_t cycle, bool& fault) {
  if (IsSound(address)) {
    SoundWrite8(address, value, cycle);
  } else if (IsMfp(address)) {
    if (address & 1) mfp_.Write((address & 0x3F) >> 1, value, cycle);
    AfterDeviceWrite();
  } else if (IsLatch(address)) {
    ioLatch_[address - kIoBase] = value;
  } else if (!IsAcia(address)) {
    fault = true;
  }
}

uint8_t Machine::Read8(uint32_t address, m68k::FunctionCode, uint64_t cycle, bool& fault) {
  address &= kAddressMask;
  if (address >= kIoBase) return IoRead8(address, cycle, fault);
  fault = true;  // above RAM, outside the ROM, or a write to the ROM
  return 0xFF;
}

uint16_t Machine::Read16(uint32_t address, m68k::FunctionCode fc, uint64_t cycle, bool& fault) {
  address &= kAddressMask;
  if (IsSound(address)) {
    sound_->RunUntil(cycle);
    return sound_->Read16(address, cycle);
  }
  return uint16_t(Read8(address, fc, cycle, fault) << 8 | Read8(address + 1, fc, cycle, fault));
}

void Machine::Write8(uint32_t address, uint8_t value, m68k::FunctionCode, uint64_t cycle,
                     bool& fault) {
  address &= kAddressMask;
  if (address >= kIoBase) {
    IoWrite8(address, value, cycle, fault);
  } else {
    fault = true;
  }
}

void Machine::Write16(uint32_t address, uint16_t value, m68k::FunctionCode fc, uint64_t cycle,
                      bool& fault) {
  address &= kAddressMask;
  if (IsSound(address)) {
    SoundWrite16(address, value, cycle);
    return;
  }
  Write8(address, uint8_t(value >> 8), fc, cycle, fault);
  Write8(address + 1, uint8_t(value), fc, cycle, fault);
}

uint8_t Machine::HostRead8(uint32_t address) {
  bool fault = false;
  return IoRead8(address & kAddressMask, cycle(), fault);
}

void Machine::HostWrite8(uint32_t address, uint8_t value) {
  bool fault = false;
  IoWrite8(address & kAddressMask, value, cycle(), fault);
}

}  // namespace engine
