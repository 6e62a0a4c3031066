#include "music/loader_platform.h"
#include "music/module_steps.h"
#include "music/pe_layout.h"

namespace lp = loader_platform;

const uint32_t sectionProtection[8] = {
    lp::kPageNoAccess, lp::kPageWriteCopy,        lp::kPageReadOnly,    lp::kPageReadWrite,
    lp::kPageExecute,  lp::kPageExecuteWriteCopy, lp::kPageExecuteRead, lp::kPageExecuteReadWrite};

namespace {

uint8_t* FirstSectionHeader(const LoadedModule* module) {
  return module->peHeaders + pe::kSectionTable +
         pe::Read16(module->peHeaders + pe::kSizeOfOptionalHeader);
}

uint16_t SectionCount(const LoadedModule* module) {
  return pe::Read16(module->peHeaders + pe::kNumberOfSections);
}

// MapSections leaves each section's mapped address in its VirtualSize field.
uint8_t* SectionAddress(const uint8_t* header) {
  return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(pe::Read32(header + pe::kVirtualSize)));
}

void NoteAddress(uint8_t* header, const void* at) {
  pe::Write32(header + pe::kVirtualSize, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(at)));
}

void MapSection(const LoadedModule* module, const uint8_t* image, uint8_t* header) {
  uint8_t* at = module->mappedBase + pe::Read32(header + pe::kVirtualAddress);
  const uint32_t rawSize = pe::Read32(header + pe::kSizeOfRawData);
  if (rawSize == 0) {
    const uint32_t alignment = pe::Read32(module->peHeaders + pe::kSectionAlignment);
    if (alignment == 0) return;
    auto* dest = static_cast<uint8_t*>(lp::Commit(at, alignment));
    std::memset(dest, 0, alignment);
    NoteAddress(header, dest);
    return;
  }
  auto* dest = static_cast<uint8_t*>(lp::Commit(at, rawSize));
  std::memcpy(dest, image + pe::Read32(header + pe::kPointerToRawData), rawSize);
  NoteAddress(header, dest);
}

uint32_t Protection(uint32_t characteristics) {
  const uint32_t index = (characteristics & pe::kScnMemExecute ? 4 : 0) |
                         (characteristics & pe::kScnMemRead ? 2 : 0) |
                         (characteristics & pe::kScnMemWrite ? 1 : 0);
  uint32_t protection = sectionProtection[index];
  if (characteristics & pe::kScnMemNotCached) protection |= lp::kPageNoCache;
  return protection;
}

uint32_t ProtectedSize(const LoadedModule* module, const uint8_t* header) {
  const uint32_t rawSize = pe::Read32(header + pe::kSizeOfRawData);
  const uint32_t characteristics = pe::Read32(header + pe::kCharacteristics);
  if (rawSize != 0) return rawSize;
  if (characteristics & pe::kScnCntInitializedData) {
    return pe::Read32(module->peHeaders + pe::kSizeOfInitializedData);
  }
  if (characteristics & pe::kScnCntUninitializedData) {
    return pe::Read32(module->peHeaders + pe::kSizeOfUninitializedData);
  }
  return 0;
}

void ProtectSection(const LoadedModule* module, const uint8_t* header) {
  const uint32_t characteristics = pe::Read32(header + pe::kCharacteristics);
  if (characteristics & pe::kScnMemDiscardable) {
    lp::Decommit(SectionAddress(header), pe::Read32(header + pe::kSizeOfRawData));
    return;
  }
  const uint32_t size = ProtectedSize(module, header);
  if (size != 0) lp::Protect(SectionAddress(header), size, Protection(characteristics));
}

}  // namespace

void MapSections(const LoadedModule* module, const uint8_t* image) {
  uint8_t* header = FirstSectionHeader(module);
  for (uint16_t i = 0; i < SectionCount(module); ++i, header += pe::kSectionHeaderSize) {
    MapSection(module, image, header);
  }
}

void ProtectSections(const LoadedModule* module) {
  const uint8_t* header = FirstSectionHeader(module);
  for (uint16_t i = 0; i < SectionCount(module); ++i, header += pe::kSectionHeaderSize) {
    ProtectSection(module, header);
  }
}
