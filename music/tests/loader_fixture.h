// The image most loader tests map: code with absolute pointers, read-only data holding the export
// directory and the import slots, data, bss and a discardable relocation section.
#pragma once

#include <memory>

#include "music/loaded_module.h"
#include "music/loader_platform_host.h"
#include "music/pe_layout.h"
#include "music/tests/test_image.h"

namespace test_support {

constexpr uint32_t kBase = 0x10000000;
constexpr uint32_t kEntryRva = 0x1010;
constexpr uint32_t kCounterRva = 0x3000;  // static data, 7 in the file
constexpr uint32_t kTickCount = 0x70001000;
constexpr uint32_t kKernelOrdinal7 = 0x70002000;
constexpr uint32_t kDirectSoundCreate = 0x70003000;

struct Fixture {
  std::vector<uint8_t> bytes;
  uint32_t kernelSlots;  // two slots: GetTickCount by name, ordinal 7
  uint32_t soundSlot;    // dsound.dll ordinal 1, listed in FirstThunk only
  uint32_t exportDirectory;
};

// `adjust` may change the image before it is assembled.
Fixture Standard(void (*adjust)(Image&) = nullptr);

std::vector<host_loader::FakeLibrary> Libraries();

struct Free {
  void operator()(LoadedModule* m) const { FreeModule(m); }
};
using ModulePtr = std::unique_ptr<LoadedModule, Free>;
inline ModulePtr Load(const std::vector<uint8_t>& bytes) {
  return ModulePtr(LoadModuleFromMemory(bytes.data()));
}

inline uint32_t At(const LoadedModule& m, uint32_t rva) {
  return pe::Read32(m.mappedBase + rva);
}
inline uint32_t Address32(const void* p) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

}  // namespace test_support
