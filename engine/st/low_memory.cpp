#include "engine/st/low_memory.h"

#include "engine/st/host_call.h"
#include "engine/st/ram.h"

namespace engine {
namespace {

constexpr uint32_t kVector(int number) {
  return uint32_t(number) * 4;
}
constexpr int kMfpVectorBase = 0x40;  // TOS programs VR to 0x48: vectors 0x40..0x4F
constexpr int kTimerCChannel = 5;

uint32_t Cookie(const char (&id)[5]) {
  return uint32_t(id[0]) << 24 | uint32_t(id[1]) << 16 | uint32_t(id[2]) << 8 | uint32_t(id[3]);
}

void InstallVectors(Ram& ram) {
  const uint32_t rte = RomAddress(RomEntry::kReturnFromException);
  for (int v = 2; v < 256; ++v) ram.Write32(kVector(v), rte);
  // Bus and address errors, illegal and privileged instructions, divide by zero, CHK, TRAPV,
  // trace, line A and line F: TOS shows bombs and ends the program; we end the tune.
  for (int v = 2; v <= 11; ++v) ram.Write32(kVector(v), RomAddress(RomEntry::kFault));
  ram.Write32(kVector(28), RomAddress(RomEntry::kVbl));  // level 4 autovector
  ram.Write32(kVector(33), RomAddress(RomEntry::kGemdos));
  ram.Write32(kVector(45), RomAddress(RomEntry::kBios));
  ram.Write32(kVector(46), RomAddress(RomEntry::kXbios));
  ram.Write32(kVector(kMfpVectorBase + kTimerCChannel), RomAddress(RomEntry::kTimerC));
}

void InstallSystemVariables(Ram& ram) {
  const uint32_t rts = RomAddress(RomEntry::kReturnFromSubroutine);
  ram.Write32(sysvar::kEtvTimer, rts);
  ram.Write32(sysvar::kEtvCritic, rts);
  ram.Write32(sysvar::kEtvTerm, rts);
  ram.Write32(sysvar::kMemvalid, 0x752019F3);
  ram.Write32(sysvar::kMemval2, 0x237698AA);
  ram.Write32(sysvar::kPhystop, kRamSize);
  ram.Write32(sysvar::kMembot, kTuneBase);
  ram.Write32(sysvar::kMemtop, kScreenBase);
  ram.Write8(sysvar::kSshiftmd, 0);  // low resolution
  ram.Write32(sysvar::kVbasAd, kScreenBase);
  ram.Write16(sysvar::kVblsem, 1);
  ram.Write16(sysvar::kNvbls, 8);
  ram.Write32(sysvar::kVblqueue, sysvar::kVblList);
  ram.Write32(sysvar::kSysbase, kRomBase);
  ram.Write16(sysvar::kLongframe, 0);  // 68000: short exception frames
}

void InstallCookieJar(Ram& ram) {
  struct Entry {
    uint32_t id, value;
  };
  const Entry entries[] = {
      {Cookie("_CPU"), 0},           // 68000
      {Cookie("_VDO"), 0x00010000},  // STE shifter
      {Cookie("_MCH"), 0x00010000},  // STE
      {Cookie("_SND"), 0x00000003},  // YM-2149 and 8-bit DMA sound
      {0, kCookieSlots},             // end of the jar: the number of slots
  };
  uint32_t at = kCookieJar;
  for (const Entry& e : entries) {
    ram.Write32(at, e.id);
    ram.Write32(at + 4, e.value);
    at += 8;
  }
  ram.Write32(sysvar::kPCookies, kCookieJar);
}

}  // namespace

void InstallLowMemory(Ram& ram, uint8_t* rom) {
  InstallVectors(ram);
  InstallSystemVariables(ram);
  InstallCookieJar(ram);
  // ROM header fields that hold addresses (reseth, os_beg).
  Put32(rom + 4, RomAddress(RomEntry::kIdle));
  Put32(rom + 8, kRomBase);
  ram.Write32(0, kSupervisorStackTop);  // reset SSP and PC, as the ROM's first 8 bytes give
  ram.Write32(4, RomAddress(RomEntry::kIdle));
}

}  // namespace engine
