// The stages of mapping an image, in the order LoadModuleFromMemory runs them.
#pragma once

#include <cstdint>

#include "music/loaded_module.h"

void MapSections(const LoadedModule* module, const uint8_t* image);
void ApplyRelocations(const LoadedModule* module, uint32_t delta);
bool BindImports(LoadedModule* module);
void ProtectSections(const LoadedModule* module);

// Page protection by a section's executable, readable and writable flags (bits 2, 1, 0).
extern const uint32_t sectionProtection[8];
