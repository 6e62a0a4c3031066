#include <cstring>

#include "music/loaded_module.h"
#include "music/pe_layout.h"

void* GetModuleExport(const LoadedModule* module, const char* name) {
  if (module == nullptr) return nullptr;
  if (pe::Read32(module->peHeaders + pe::kExportDirectory + 4) == 0) return nullptr;
  uint8_t* base = module->mappedBase;
  const uint8_t* directory = base + pe::Read32(module->peHeaders + pe::kExportDirectory);
  const uint32_t functions = pe::Read32(directory + pe::kNumberOfFunctions);
  const uint32_t names = pe::Read32(directory + pe::kNumberOfNames);
  if (names == 0 || functions == 0) return nullptr;
  const uint8_t* nameTable = base + pe::Read32(directory + pe::kAddressOfNames);
  for (uint32_t i = 0; i < names; ++i) {
    const char* candidate = reinterpret_cast<const char*>(base + pe::Read32(nameTable + 4 * i));
    if (std::strcmp(candidate, name) != 0) continue;
    const uint16_t index =
        pe::Read16(base + pe::Read32(directory + pe::kAddressOfNameOrdinals) + 2 * i);
    if (index >= functions) return nullptr;
    return base + pe::Read32(base + pe::Read32(directory + pe::kAddressOfFunctions) + 4 * index);
  }
  return nullptr;
}
