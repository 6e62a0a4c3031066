// Runs a 32-bit Windows DLL from a file image held in memory: no file, no system loader.
#pragma once

#include <cstdint>

// windows.h makes FreeModule a macro for FreeLibrary; include it before this header, and the
// loader's FreeModule takes the name back.
#undef FreeModule

// One mapped image, allocated by LoadModuleFromMemory and freed by FreeModule.
struct LoadedModule {
  uint8_t* peHeaders;     // the PE signature inside the mapped copy of the headers
  uint8_t* mappedBase;    // start of the reserved range; every RVA counts from here
  void** libraryHandles;  // one per imported library, in import order
  int32_t libraryCount;
  int32_t attached;  // 1 once the entry point accepted DLL_PROCESS_ATTACH
};

// Maps a complete DLL file image and calls its entry point; nullptr on failure. The image is only
// read, and only during the call.
LoadedModule* LoadModuleFromMemory(const void* image);
// The mapped address of the export of exactly this name, or nullptr (also for a null module).
void* GetModuleExport(const LoadedModule* module, const char* name);
// Detaches, frees the imported libraries and releases the range. Does nothing for nullptr.
void FreeModule(LoadedModule* module);
