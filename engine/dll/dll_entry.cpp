// The DLL's own entry point: it is linked without the C runtime's start files, so it has no TLS
// directory (which an in-memory loader would not run) and must run static constructors itself.
#include <windows.h>

#include "engine/dll/attach.h"

extern "C" {

// Set by the linker: -1, the constructors, then a null. They run last to first, as the C
// runtime runs them.
extern void (*__CTOR_LIST__[])();

static void RunConstructors() {
  size_t count = 0;
  while (__CTOR_LIST__[count + 1] != nullptr) ++count;
  for (size_t i = count; i >= 1; --i) __CTOR_LIST__[i]();
}

// The start files normally provide it; a DLL with no pseudo-relocations needs nothing done.
void _pei386_runtime_relocator() {}

BOOL WINAPI DllEntry(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    RunConstructors();
    OsmeAttach();
  }
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) OsmeDetach();
  return TRUE;
}

}  // extern "C"
