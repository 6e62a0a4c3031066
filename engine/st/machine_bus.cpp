// The STE's bus as the CPU and the host see it: RAM and ROM are mapped in the CPU; the I/O
// area is one table of devices.
#include "engine/st/machine.h"

#include "engine/st/host_call.h"

namespace engine {
namespace {

constexpr uint32_t kAddressMask = 0xFFFFFF;
constexpr uint32_t kIoBase = 0xFF8000;

// The bytes' bus cycles follow each other as the processor makes them, each with its wait
// states. Those depend only on where the cycles start, not on what is written, so the cycles are
// all timed first; the writes then need little kept across the chip's calls. Returns the end.
template <int S>
[[gnu::noinline]] uint64_t WriteYmAlternate(YmPort& port, uint32_t offset, uint32_t value,
                                            uint64_t cycle, uint64_t gridMask) {
  uint64_t start[S];
  uint64_t end = cycle;
#pragma GCC unroll 4
  for (int i = 0; i < S; ++i) {
    start[i] = (end + gridMask) & ~gridMask;
    port.RunUntil(start[i]);
    end = start[i] + 4 + uint64_t(port.ProcessorWaitStates(start[i], true));
  }
#pragma GCC unroll 4
  for (int i = 0; i < S; ++i) {
    port.Write8(offset + 2 * uint32_t(i), uint8_t(value >> (8 * (S - 1 - i))), start[i]);
  }
  return end;
}

}  // namespace

void Machine::MapDevices() {
  bus_.Map(kYmSelectAddress, kYmLastAddress, ymPort_, false);
  bus_.Map(0xFFFA00, 0xFFFA3F, mfpPort_, true);
  bus_.Map(0xFF8900, 0xFF893F, dmaSoundPort_, true);
  bus_.Map(0xFF8200, 0xFF82FF, shifter_, false);
  bus_.Map(0xFFFC00, 0xFFFC07, aciaPort_, false);
  bus_.Map(0xFF8000, 0xFF80FF, memoryConfig_, false);
  bus_.Map(0xFF8600, 0xFF860F, floppyDma_, false);
  bus_.Map(0xFF9200, 0xFF923F, joypads_, false);
}

// RAM and ROM are mapped in the CPU, so what arrives here is I/O, a write to the ROM, or
// nothing at all.
inline const IoBus::Range* Machine::Reach(uint32_t address, uint64_t cycle, bool& fault) {
  const IoBus::Range* range = address >= kIoBase ? bus_.Find(address) : nullptr;
  if (!range) {
    fault = true;
    return nullptr;
  }
  range->device->RunUntil(cycle);
  return range;
}

void Machine::Wrote(const IoBus::Range& range) {
  if (range.schedules) AfterDeviceWrite();
}

// The processor's own accesses pay the device's wait states; the host's (Host*8) do not.
inline const IoBus::Range* Machine::ReachFromCpu(uint32_t address, uint64_t cycle, bool write,
                                                 bool& fault) {
  const IoBus::Range* range = Reach(address, cycle, fault);
  if (range) cpu_->AddWaitStates(range->device->ProcessorWaitStates(cycle, write));
  return range;
}

uint8_t Machine::Read8(uint32_t address, m68k::FunctionCode, uint64_t cycle, bool& fault) {
  address &= kAddressMask;
  const IoBus::Range* range = ReachFromCpu(address, cycle, false, fault);
  return range ? range->device->Read8(address - range->first, cycle) : 0xFF;
}

uint16_t Machine::Read16(uint32_t address, m68k::FunctionCode, uint64_t cycle, bool& fault) {
  address &= kAddressMask;
  const IoBus::Range* range = ReachFromCpu(address, cycle, false, fault);
  return range ? range->device->Read16(address - range->first, cycle) : 0xFFFF;
}

void Machine::Write8(uint32_t address, uint8_t value, m68k::FunctionCode, uint64_t cycle,
                     bool& fault) {
  address &= kAddressMask;
  // Nearly every device write a tune makes goes to the YM, byte by byte (movep): its port is
  // called directly, as its entry in the table would be (it schedules nothing).
  if (address - kYmSelectAddress <= kYmLastAddress - kYmSelectAddress) {
    // The port never reads the processor's counter, so the wait is paid last, as a tail call;
    // the few writes that reach the chip go out of line, so that this path needs no frame.
    ymPort_.RunUntil(cycle);
    const int wait = ymPort_.ProcessorWaitStates(cycle, true);
    if (!ymPort_.WriteUnheard(address - kYmSelectAddress, value)) {
      WriteYmChip(value, cycle, wait);
      return;
    }
    cpu_->AddWaitStates(wait);
    return;
  }
  WriteOtherDevice8(address, value, cycle, fault);
}

// A MOVEP that stays in the YM's range (a digi's select then data) is made here whole; no byte
// can fault there.
uint64_t Machine::WriteAlternate(uint32_t address, uint32_t value, int bytes, m68k::FunctionCode,
                                 uint64_t cycle, uint64_t gridMask) {
  const uint32_t offset = (address & kAddressMask) - kYmSelectAddress;
  if (offset + 2 * uint32_t(bytes - 1) > kYmLastAddress - kYmSelectAddress) return 0;
  return bytes == 2 ? WriteYmAlternate<2>(ymPort_, offset, value, cycle, gridMask)
                    : WriteYmAlternate<4>(ymPort_, offset, value, cycle, gridMask);
}

void Machine::WriteYmChip(uint8_t value, uint64_t cycle, int wait) {
  ymPort_.WriteData(value, cycle);
  cpu_->AddWaitStates(wait);
}

// Kept out of Write8 so the YM's path does not pay this one's register saves.
void Machine::WriteOtherDevice8(uint32_t address, uint8_t value, uint64_t cycle, bool& fault) {
  const IoBus::Range* range = ReachFromCpu(address, cycle, true, fault);
  if (!range) return;
  range->device->Write8(address - range->first, value, cycle);
  Wrote(*range);
}

void Machine::Write16(uint32_t address, uint16_t value, m68k::FunctionCode, uint64_t cycle,
                      bool& fault) {
  address &= kAddressMask;
  const IoBus::Range* range = ReachFromCpu(address, cycle, true, fault);
  if (!range) return;
  range->device->Write16(address - range->first, value, cycle);
  Wrote(*range);
}

uint8_t Machine::HostRead8(uint32_t address) {
  address &= kAddressMask;
  bool fault = false;
  const IoBus::Range* range = Reach(address, cycle(), fault);
  return range ? range->device->Read8(address - range->first, cycle()) : 0xFF;
}

void Machine::HostWrite8(uint32_t address, uint8_t value) {
  address &= kAddressMask;
  bool fault = false;
  const IoBus::Range* range = Reach(address, cycle(), fault);
  if (!range) return;
  range->device->Write8(address - range->first, value, cycle());
  Wrote(*range);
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
