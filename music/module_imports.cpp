#include "music/loader_platform.h"
#include "music/module_steps.h"
#include "music/pe_layout.h"

namespace lp = loader_platform;

namespace {

bool KeepHandle(LoadedModule* module, void* library) {
  const size_t size = sizeof(void*) * (static_cast<size_t>(module->libraryCount) + 1);
  auto** grown = static_cast<void**>(lp::GrowList(module->libraryHandles, size));
  if (grown == nullptr) {
    lp::CloseLibrary(library);  // not in the list, so FreeModule would never drop it
    return false;
  }
  module->libraryHandles = grown;
  module->libraryHandles[module->libraryCount++] = library;
  return true;
}

const char* ImportName(const LoadedModule* module, uint32_t entry) {
  if (entry & pe::kOrdinalFlag) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(entry & 0xFFFF));
  }
  return reinterpret_cast<const char*>(module->mappedBase + entry + 2);  // past the hint
}

bool BindLibrary(LoadedModule* module, const uint8_t* descriptor) {
  void* library = lp::OpenLibrary(
      reinterpret_cast<const char*>(module->mappedBase + pe::Read32(descriptor + pe::kImportName)));
  if (library == nullptr || !KeepHandle(module, library)) return false;
  const uint32_t original = pe::Read32(descriptor + pe::kOriginalFirstThunk);
  uint8_t* slot = module->mappedBase + pe::Read32(descriptor + pe::kFirstThunk);
  const uint8_t* list = original != 0 ? module->mappedBase + original : slot;
  for (; pe::Read32(list) != 0; list += 4, slot += 4) {
    void* address = lp::FindExport(library, ImportName(module, pe::Read32(list)));
    pe::Write32(slot, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)));
    if (address == nullptr) return false;
  }
  return true;
}

}  // namespace

bool BindImports(LoadedModule* module) {
  if (pe::Read32(module->peHeaders + pe::kImportDirectory + 4) == 0) return true;
  const uint8_t* descriptor =
      module->mappedBase + pe::Read32(module->peHeaders + pe::kImportDirectory);
  for (; lp::Readable(descriptor, pe::kImportDescriptorSize) &&
         pe::Read32(descriptor + pe::kImportName) != 0;
       descriptor += pe::kImportDescriptorSize) {
    if (!BindLibrary(module, descriptor)) return false;
  }
  return true;
}
