// The STE's RAM layout as our TOS leaves it, and the documented addresses of the system
// variables that tunes read (Atari's TOS documentation, "System variables").
#pragma once

#include <cstdint>

namespace engine {

class Ram;

constexpr uint32_t kRamSize = 4u << 20;
constexpr uint32_t kUserStackTop = 0x8000;
constexpr uint32_t kSupervisorStackTop = 0x10000;
// A player on the machine loads a tune into memory GEMDOS gives it, on no chosen boundary; here
// it lies past a basepage's 256 bytes, where TOS starts a program's text. Tunes that move code
// to 512-byte boundaries and fill their handler tables only for what they moved (two of one
// composer's) find nothing to move at a multiple of 512 and take a timer through a null vector.
constexpr uint32_t kBasepageSize = 0x100;
constexpr uint32_t kTuneBase = kSupervisorStackTop + kBasepageSize;
constexpr uint32_t kScreenBase = kRamSize - 0x8000;  // 32 KiB below the top, as TOS puts it
constexpr uint32_t kCookieJar = 0x600;
constexpr int kCookieSlots = 16;

namespace sysvar {
constexpr uint32_t kEtvTimer = 0x400;
constexpr uint32_t kEtvCritic = 0x404;
constexpr uint32_t kEtvTerm = 0x408;
constexpr uint32_t kMemvalid = 0x420;
constexpr uint32_t kPhystop = 0x42E;
constexpr uint32_t kMembot = 0x432;
constexpr uint32_t kMemtop = 0x436;
constexpr uint32_t kMemval2 = 0x43A;
constexpr uint32_t kSshiftmd = 0x44C;
constexpr uint32_t kVbasAd = 0x44E;
constexpr uint32_t kVblsem = 0x452;
constexpr uint32_t kNvbls = 0x454;
constexpr uint32_t kVblqueue = 0x456;
constexpr uint32_t kVbclock = 0x462;
constexpr uint32_t kFrclock = 0x466;
constexpr uint32_t kHz200 = 0x4BA;
constexpr uint32_t kVblList = 0x4CE;  // TOS's own eight VBL queue slots
constexpr uint32_t kSysbase = 0x4F2;
constexpr uint32_t kLongframe = 0x59E;
constexpr uint32_t kPCookies = 0x5A0;
}  // namespace sysvar

// Vectors, system variables, the cookie jar and the OS header's addresses, as TOS 1.62 sets
// them on a 4 MiB PAL STE with a colour monitor. `rom` is the ROM image (writable here only).
void InstallLowMemory(Ram& ram, uint8_t* rom);

}  // namespace engine
