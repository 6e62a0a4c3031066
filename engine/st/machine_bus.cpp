// The STE's bus as the CPU and the host see it: RAM and ROM are mapped in the CPU; the rest of
// the address space is decoded here, devices brought up to the access's cycle first.
#include "engine/st/machine.h"

#include "engine/st/host_call.h"

namespace engine {
namespace {

constexpr uint32_t kAddressMask = 0xFFFFFF;
constexpr uint32_t kIoBase = 0xFF8000;
constexpr uint8_t kAciaTransmitEmpty = 0x02;

bool InRange(uint32_t address, uint32_t first, uint32_t last) {
  return address >= first && address <= last;
}
bool IsSound(uint32_t a) {
  return InRange(a, 0xFF8800, 0xFF88FF) || InRange(a, 0xFF8900, 0xFF893F);
}
bool IsYm(uint32_t a) {
  return InRange(a, 0xFF8800, 0xFF88FF);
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

void Machine::WaitForYm(uint32_t address, uint64_t cycle, bool write) {
  if (IsYm(address)) cpu_->AddWaitStates(ymWaits_.Access(cycle, write));
}

uint8_t Machine::Read8(uint32_t address, m68k::FunctionCode, uint64_t cycle, bool& fault) {
  address &= kAddressMask;
  WaitForYm(address, cycle, false);
  if (address >= kIoBase) return IoRead8(address, cycle, fault);
  fault = true;  // above RAM, outside the ROM, or a write to the ROM
  return 0xFF;
}

uint16_t Machine::Read16(uint32_t address, m68k::FunctionCode fc, uint64_t cycle, bool& fault) {
  address &= kAddressMask;
  if (IsSound(address)) {
    WaitForYm(address, cycle, false);
    sound_->RunUntil(cycle);
    return sound_->Read16(address, cycle);
  }
  return uint16_t(Read8(address, fc, cycle, fault) << 8 | Read8(address + 1, fc, cycle, fault));
}

void Machine::Write8(uint32_t address, uint8_t value, m68k::FunctionCode, uint64_t cycle,
                     bool& fault) {
  address &= kAddressMask;
  WaitForYm(address, cycle, true);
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
    WaitForYm(address, cycle, true);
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

}  // namespace engine
