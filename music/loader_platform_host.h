// The host stand-in for the loader's operating system: real address-space reservations (mmap),
// and a table of fake libraries in place of LoadLibraryA / GetProcAddress. Entry points are not
// run (the images hold i386 code): each call is recorded and answered with a set result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host_loader {

struct FakeExport {
  std::string name;  // empty: reachable by ordinal only
  uint16_t ordinal;
  uintptr_t address;
};
struct FakeLibrary {
  std::string fileName;  // matched without regard to case, as Windows does
  std::vector<FakeExport> exports;
};
struct EntryCall {
  const void* entry;
  void* base;
  uint32_t reason;
  size_t protectsBefore;  // protect calls made before this entry call
};
struct ProtectCall {
  void* at;
  uint32_t size;
  uint32_t protection;
};

// Replaces the library table and clears every record below.
void Reset(std::vector<FakeLibrary> libraries);
void SetEntryResult(int32_t result);
void SetListGrowthFails(bool fails);

const std::vector<EntryCall>& EntryCalls();
const std::vector<ProtectCall>& ProtectCalls();
// "load NAME" and "free NAME", in call order.
const std::vector<std::string>& LibraryLog();
int OpenLibraryReferences();
int OpenReservations();

}  // namespace host_loader
