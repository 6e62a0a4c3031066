// The ROM's host calls (line-F opcodes that only the ROM executes) and its entry table.
// Must match rom.s.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

constexpr uint32_t kRomBase = 0xE00000;
constexpr uint32_t kRomSize = 0x1000;
constexpr uint32_t kRomEntryTable = 0x30;

enum HostCallCode : uint16_t {
  kHostInitDone = 0xF000,
  kHostPlayDone = 0xF001,
  kHostFault = 0xF002,
  kHostTimerA = 0xF010,  // ..0xF013 for timers A to D
  kHostVbl = 0xF014,
  kHostGemdos = 0xF020,
  kHostBios = 0xF021,
  kHostXbios = 0xF022,
};

enum class RomEntry {
  kInitReturn,
  kIdle,
  kTimerA,
  kTimerB,
  kTimerC,
  kTimerD,
  kVbl,
  kGemdos,
  kBios,
  kXbios,
  kFault,
  kReturnFromException,
  kReturnFromSubroutine,
  kWaitForVbl
};

extern const uint8_t kRomImage[];
extern const size_t kRomImageSize;

// The address of a ROM handler.
uint32_t RomAddress(RomEntry entry);

}  // namespace engine
