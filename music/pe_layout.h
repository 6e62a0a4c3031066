// Offsets and flags of the PE32 fields the module loader reads, and byte-wise access to them.
// Reads and writes go through memcpy: the image's fields need not be aligned for the host.
#pragma once

#include <cstdint>
#include <cstring>

namespace pe {

constexpr uint16_t kDosMagic = 0x5A4D;     // "MZ"
constexpr uint32_t kPeSignature = 0x4550;  // "PE\0\0"
constexpr uint32_t kDosLfanew = 0x3C;

// From the PE signature.
constexpr uint32_t kNumberOfSections = 6;
constexpr uint32_t kSizeOfOptionalHeader = 20;
constexpr uint32_t kSectionTable = 24;  // plus SizeOfOptionalHeader
constexpr uint32_t kSizeOfInitializedData = 32;
constexpr uint32_t kSizeOfUninitializedData = 36;
constexpr uint32_t kAddressOfEntryPoint = 40;
constexpr uint32_t kImageBase = 52;
constexpr uint32_t kSectionAlignment = 56;
constexpr uint32_t kSizeOfImage = 80;
constexpr uint32_t kSizeOfHeaders = 84;
constexpr uint32_t kExportDirectory = 120;
constexpr uint32_t kImportDirectory = 128;
constexpr uint32_t kRelocationDirectory = 160;

// Section header.
constexpr uint32_t kSectionHeaderSize = 40;
constexpr uint32_t kVirtualSize = 8;
constexpr uint32_t kVirtualAddress = 12;
constexpr uint32_t kSizeOfRawData = 16;
constexpr uint32_t kPointerToRawData = 20;
constexpr uint32_t kCharacteristics = 36;

constexpr uint32_t kScnCntInitializedData = 0x00000040;
constexpr uint32_t kScnCntUninitializedData = 0x00000080;
constexpr uint32_t kScnMemDiscardable = 0x02000000;
constexpr uint32_t kScnMemNotCached = 0x04000000;
constexpr uint32_t kScnMemExecute = 0x20000000;
constexpr uint32_t kScnMemRead = 0x40000000;
constexpr uint32_t kScnMemWrite = 0x80000000;

// Import descriptor.
constexpr uint32_t kImportDescriptorSize = 20;
constexpr uint32_t kOriginalFirstThunk = 0;
constexpr uint32_t kImportName = 12;
constexpr uint32_t kFirstThunk = 16;
constexpr uint32_t kOrdinalFlag = 0x80000000;

// Export directory.
constexpr uint32_t kNumberOfFunctions = 20;
constexpr uint32_t kNumberOfNames = 24;
constexpr uint32_t kAddressOfFunctions = 28;
constexpr uint32_t kAddressOfNames = 32;
constexpr uint32_t kAddressOfNameOrdinals = 36;

// Base relocation block.
constexpr uint32_t kBlockVirtualAddress = 0;
constexpr uint32_t kSizeOfBlock = 4;
constexpr uint32_t kBlockEntries = 8;
constexpr uint32_t kRelBasedHighLow = 3;

// Entry point reasons.
constexpr uint32_t kDllProcessDetach = 0;
constexpr uint32_t kDllProcessAttach = 1;

inline uint16_t Read16(const uint8_t* at) {
  uint16_t v;
  std::memcpy(&v, at, sizeof v);
  return v;
}
inline uint32_t Read32(const uint8_t* at) {
  uint32_t v;
  std::memcpy(&v, at, sizeof v);
  return v;
}
inline void Write32(uint8_t* at, uint32_t v) {
  std::memcpy(at, &v, sizeof v);
}

}  // namespace pe
