#include "music/loaded_module.h"
#include "music/loader_platform.h"
#include "music/module_steps.h"
#include "music/pe_layout.h"

namespace {

// Reservations on the host lie below 4 GiB (see loader_platform_host.cpp), so an address always
// fits the image's 32-bit fields.
uint32_t Address32(const void* at) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(at));
}

uint8_t* Reserve(const uint8_t* pe) {
  const uint32_t size = pe::Read32(pe + pe::kSizeOfImage);
  void* preferred =
      reinterpret_cast<void*>(static_cast<uintptr_t>(pe::Read32(pe + pe::kImageBase)));
  void* base = loader_platform::Reserve(preferred, size);
  if (base == nullptr) base = loader_platform::Reserve(nullptr, size);
  return static_cast<uint8_t*>(base);
}

LoadedModule* NewRecord(uint8_t* base) {
  auto* module = static_cast<LoadedModule*>(loader_platform::AllocRecord(sizeof(LoadedModule)));
  if (module == nullptr) {
    loader_platform::Release(base);
    return nullptr;
  }
  *module = LoadedModule{nullptr, base, nullptr, 0, 0};
  return module;
}

void CopyHeaders(LoadedModule* module, const uint8_t* image, const uint8_t* pe) {
  const uint32_t lfanew = pe::Read32(image + pe::kDosLfanew);
  const uint32_t headersSize = pe::Read32(pe + pe::kSizeOfHeaders);
  loader_platform::Commit(module->mappedBase, pe::Read32(pe + pe::kSizeOfImage));
  auto* headers = static_cast<uint8_t*>(loader_platform::Commit(module->mappedBase, headersSize));
  std::memcpy(headers, image, headersSize);
  module->peHeaders = module->mappedBase + lfanew;
  pe::Write32(module->peHeaders + pe::kImageBase, Address32(module->mappedBase));
}

const void* EntryPoint(const LoadedModule* module) {
  return module->mappedBase + pe::Read32(module->peHeaders + pe::kAddressOfEntryPoint);
}

bool HasEntryPoint(const LoadedModule* module) {
  return pe::Read32(module->peHeaders + pe::kAddressOfEntryPoint) != 0;
}

}  // namespace

LoadedModule* LoadModuleFromMemory(const void* input) {
  const auto* image = static_cast<const uint8_t*>(input);
  if (pe::Read16(image) != pe::kDosMagic) return nullptr;
  const uint8_t* pe = image + pe::Read32(image + pe::kDosLfanew);
  if (pe::Read32(pe) != pe::kPeSignature) return nullptr;

  uint8_t* base = Reserve(pe);
  if (base == nullptr) return nullptr;
  LoadedModule* module = NewRecord(base);
  if (module == nullptr) return nullptr;
  CopyHeaders(module, image, pe);
  MapSections(module, image);
  const uint32_t delta = Address32(module->mappedBase) - pe::Read32(pe + pe::kImageBase);
  if (delta != 0) ApplyRelocations(module, delta);
  if (!BindImports(module)) {
    FreeModule(module);
    return nullptr;
  }
  ProtectSections(module);
  if (HasEntryPoint(module)) {
    if (loader_platform::CallEntry(EntryPoint(module), module->mappedBase, pe::kDllProcessAttach) ==
        0) {
      FreeModule(module);
      return nullptr;
    }
    module->attached = 1;
  }
  return module;
}

void FreeModule(LoadedModule* module) {
  if (module == nullptr) return;
  if (module->attached == 1) {
    loader_platform::CallEntry(EntryPoint(module), module->mappedBase, pe::kDllProcessDetach);
    module->attached = 0;
  }
  if (module->libraryHandles != nullptr) {
    for (int32_t i = 0; i < module->libraryCount; ++i) {
      loader_platform::CloseLibrary(module->libraryHandles[i]);
    }
    loader_platform::FreeList(module->libraryHandles);
  }
  if (module->mappedBase != nullptr) loader_platform::Release(module->mappedBase);
  loader_platform::FreeRecord(module);
}
