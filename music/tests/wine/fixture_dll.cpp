// A small DLL for the loader's tests under Wine: its own entry point, static data, a relocated
// pointer, an import by name from the system and one by ordinal from a DLL of our own.
#include <windows.h>

extern "C" {

void _pei386_runtime_relocator() {}

__declspec(dllimport) int Seven();  // bound by ordinal

static int attaches = 0;
static int counter = 40;
static int* detachFlag = nullptr;
static int* const counterAddress = &counter;  // an absolute address: relocated in a moved copy

__declspec(dllexport) int Attaches() {
  return attaches;
}
__declspec(dllexport) int Bump() {
  return ++counter;
}
__declspec(dllexport) int* CounterAddress() {
  return counterAddress;
}
__declspec(dllexport) DWORD ProcessId() {
  return GetCurrentProcessId();
}
__declspec(dllexport) int CallSeven() {
  return Seven();
}
__declspec(dllexport) void WatchDetach(int* flag) {
  detachFlag = flag;
}

BOOL WINAPI FixtureEntry(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) ++attaches;
  if (reason == DLL_PROCESS_DETACH && detachFlag != nullptr) *detachFlag = 1;
#ifdef FIXTURE_REFUSES
  return FALSE;
#else
  return TRUE;
#endif
}

}  // extern "C"
