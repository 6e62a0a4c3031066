#include <windows.h>

#include <cstdlib>

#include "music/loader_platform.h"

namespace loader_platform {

void* Reserve(void* at, uint32_t size) {
  return VirtualAlloc(at, size, MEM_RESERVE, PAGE_READWRITE);
}
void* Commit(void* at, uint32_t size) {
  return VirtualAlloc(at, size, MEM_COMMIT, PAGE_READWRITE);
}
void Protect(void* at, uint32_t size, uint32_t protection) {
  DWORD previous;
  VirtualProtect(at, size, protection, &previous);
}
void Decommit(void* at, uint32_t size) {
  // Size 0 would mean the whole region from its base (or error 487 elsewhere): nothing to do.
  if (size == 0) return;
  VirtualFree(at, size, MEM_DECOMMIT);
}
void Release(void* base) {
  VirtualFree(base, 0, MEM_RELEASE);
}

void* OpenLibrary(const char* fileName) {
  return reinterpret_cast<void*>(LoadLibraryA(fileName));
}
void* FindExport(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
void CloseLibrary(void* library) {
  ::FreeLibrary(static_cast<HMODULE>(library));
}

bool Readable(const void* at, uint32_t size) {
  return !IsBadReadPtr(at, size);
}

void* AllocRecord(size_t size) {
  return HeapAlloc(GetProcessHeap(), 0, size);
}
void FreeRecord(void* record) {
  HeapFree(GetProcessHeap(), 0, record);
}
void* GrowList(void* list, size_t size) {
  return std::realloc(list, size);
}
void FreeList(void* list) {
  std::free(list);
}

int32_t CallEntry(const void* entry, void* base, uint32_t reason) {
  using DllEntry = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);
  return reinterpret_cast<DllEntry>(const_cast<void*>(entry))(static_cast<HINSTANCE>(base), reason,
                                                              nullptr);
}

}  // namespace loader_platform
