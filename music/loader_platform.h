// What the module loader needs from the operating system, and nothing more. The Windows build
// makes the calls of the same names; the host build (tests) reserves real address space with mmap
// and serves imports from a table of fake libraries (see loader_platform_host.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace loader_platform {

// Page protections, with the Windows values.
constexpr uint32_t kPageNoAccess = 0x01;
constexpr uint32_t kPageReadOnly = 0x02;
constexpr uint32_t kPageReadWrite = 0x04;
constexpr uint32_t kPageWriteCopy = 0x08;
constexpr uint32_t kPageExecute = 0x10;
constexpr uint32_t kPageExecuteRead = 0x20;
constexpr uint32_t kPageExecuteReadWrite = 0x40;
constexpr uint32_t kPageExecuteWriteCopy = 0x80;
constexpr uint32_t kPageNoCache = 0x200;

// A reservation at `at` fails when that range is not free; nullptr means anywhere.
void* Reserve(void* at, uint32_t size);
// Readable and writable; fresh pages read as zero, committed pages keep their contents.
void* Commit(void* at, uint32_t size);
void Protect(void* at, uint32_t size, uint32_t protection);
void Decommit(void* at, uint32_t size);
void Release(void* base);

void* OpenLibrary(const char* fileName);
// `name` below 65,536 is an ordinal.
void* FindExport(void* library, const char* name);
void CloseLibrary(void* library);

bool Readable(const void* at, uint32_t size);

void* AllocRecord(size_t size);
void FreeRecord(void* record);
void* GrowList(void* list, size_t size);
void FreeList(void* list);

// Calls a DLL entry point as entry(base, reason, nullptr) in the platform's convention.
int32_t CallEntry(const void* entry, void* base, uint32_t reason);

}  // namespace loader_platform
