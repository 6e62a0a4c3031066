// Every start maps the embedded engine DLL afresh. The record is needed only for the lookups:
// the copy stays mapped until the process ends, and the record with it.
#include "assets/embedded.h"
#include "music/engine_copy.h"
#include "music/loaded_module.h"

void* MapEngineCopy() {
  return LoadModuleFromMemory(blockEngineImage);
}

void* FindEngineEntry(void* copy, const char* name) {
  return GetModuleExport(static_cast<const LoadedModule*>(copy), name);
}
