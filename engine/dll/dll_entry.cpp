// The DLL's own entry point: it is linked without the C runtime's start files, so it has no TLS
// directory (which an in-memory loader would not run) and must run its static constructors and
// destructors itself. The destructors run at detach: they belong to this copy, not the process.
#include <windows.h>

#include "engine/dll/attach.h"

extern "C" {

// Set by the linker: -1, the constructors, then a null. They run last to first, as the C
// runtime runs them.
extern void (*__CTOR_LIST__[])();

namespace {

constexpr int kMaxExitCalls = 32;
void (*exitCalls[kMaxExitCalls])() = {};
int exitCallCount = 0;

void RunExitCalls() {
  while (exitCallCount > 0) exitCalls[--exitCallCount]();
}

void RunConstructors() {
  size_t count = 0;
  while (__CTOR_LIST__[count + 1] != nullptr) ++count;
  for (size_t i = count; i >= 1; --i) __CTOR_LIST__[i]();
}

}  // namespace

// Static objects register their destructors here.
int atexit(void (*call)()) {
  if (exitCallCount == kMaxExitCalls) return -1;
  exitCalls[exitCallCount++] = call;
  return 0;
}

// The start files normally provide it; a DLL with no pseudo-relocations needs nothing done.
void _pei386_runtime_relocator() {}

BOOL WINAPI DllEntry(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    RunConstructors();
    OsmeAttach();
  }
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    OsmeDetach();
    RunExitCalls();
  }
  return TRUE;
}

}  // extern "C"
