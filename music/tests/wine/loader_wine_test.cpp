// The loader under Wine, on real DLLs that the win32 toolchain built.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "music/loaded_module.h"
#include "music/loader_platform.h"
#include "music/pe_layout.h"

extern "C" const uint8_t fixtureImage[];
extern "C" const uint8_t refusingImage[];

namespace {

struct Copy {
  LoadedModule* module;
  int (*attaches)();
  int (*bump)();
  int* (*counterAddress)();
  DWORD (*processId)();
  int (*callSeven)();
  void (*watchDetach)(int*);
};

template <typename F>
F Export(LoadedModule* m, const char* name) {
  return reinterpret_cast<F>(GetModuleExport(m, name));
}

Copy Map() {
  LoadedModule* m = LoadModuleFromMemory(fixtureImage);
  if (m == nullptr) return {};
  return {m,
          Export<int (*)()>(m, "Attaches"),
          Export<int (*)()>(m, "Bump"),
          Export<int* (*)()>(m, "CounterAddress"),
          Export<DWORD (*)()>(m, "ProcessId"),
          Export<int (*)()>(m, "CallSeven"),
          Export<void (*)(int*)>(m, "WatchDetach")};
}

bool Inside(const LoadedModule* m, const void* p) {
  const uint8_t* at = static_cast<const uint8_t*>(p);
  return at >= m->mappedBase && at < m->mappedBase + pe::Read32(m->peHeaders + pe::kSizeOfImage);
}

// The mapped address of a section, by name.
const uint8_t* Section(const LoadedModule* m, const char* name) {
  const uint8_t* header =
      m->peHeaders + pe::kSectionTable + pe::Read16(m->peHeaders + pe::kSizeOfOptionalHeader);
  for (int i = 0; i < pe::Read16(m->peHeaders + pe::kNumberOfSections); ++i, header += 40) {
    if (std::strncmp(reinterpret_cast<const char*>(header), name, 8) == 0) {
      return m->mappedBase + pe::Read32(header + pe::kVirtualAddress);
    }
  }
  return nullptr;
}

MEMORY_BASIC_INFORMATION Query(const void* at) {
  MEMORY_BASIC_INFORMATION info{};
  VirtualQuery(at, &info, sizeof info);
  return info;
}

// Wine reports unallocated ranges as reserved, so a range counts as free when it can be reserved.
bool Free(const void* at) {
  void* probe = VirtualAlloc(const_cast<void*>(at), 0x1000, MEM_RESERVE, PAGE_READWRITE);
  if (probe != nullptr) VirtualFree(probe, 0, MEM_RELEASE);
  return probe == at;
}

TEST(LoaderOnWindows, TwoCopiesRunSideBySideWithTheirOwnData) {
  const Copy first = Map();
  const Copy second = Map();
  ASSERT_NE(first.module, nullptr);
  ASSERT_NE(second.module, nullptr);
  ASSERT_NE(first.module->mappedBase, second.module->mappedBase);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(first.module->mappedBase), 0x30000000u);
  for (const Copy* c : {&first, &second}) {
    ASSERT_NE(c->bump, nullptr);
    EXPECT_EQ(c->module->attached, 1);
    EXPECT_EQ(c->attaches(), 1) << "entry called once per copy";
    EXPECT_TRUE(Inside(c->module, c->counterAddress())) << "relocated pointer into this copy";
    EXPECT_EQ(c->processId(), GetCurrentProcessId()) << "import by name";
    EXPECT_EQ(c->callSeven(), 7) << "import by ordinal";
  }
  EXPECT_EQ(first.bump(), 41);
  EXPECT_EQ(first.bump(), 42);
  EXPECT_EQ(second.bump(), 41) << "static data shared between copies";

  int detached = 0;
  second.watchDetach(&detached);
  FreeModule(second.module);
  EXPECT_EQ(detached, 1);
  EXPECT_EQ(first.bump(), 43) << "the first copy lives on";
  FreeModule(first.module);
}

TEST(LoaderOnWindows, SectionsGetTheirPagesAndProtections) {
  const Copy copy = Map();
  ASSERT_NE(copy.module, nullptr);
  const uint8_t* text = Section(copy.module, ".text");
  const uint8_t* reloc = Section(copy.module, ".reloc");
  ASSERT_NE(text, nullptr);
  ASSERT_NE(reloc, nullptr);
  EXPECT_EQ(Query(text).Protect, static_cast<DWORD>(PAGE_EXECUTE_READ));
  EXPECT_EQ(Query(reloc).State, static_cast<DWORD>(MEM_RESERVE)) << "relocations not discarded";
  EXPECT_EQ(Query(reloc).AllocationBase, copy.module->mappedBase);
  EXPECT_EQ(Query(copy.module->mappedBase).Protect, static_cast<DWORD>(PAGE_READWRITE));
  const uint8_t* base = copy.module->mappedBase;
  FreeModule(copy.module);
  EXPECT_TRUE(Free(base)) << "the range outlived FreeModule";
}

TEST(LoaderOnWindows, ARefusedAttachLeavesNoCopy) {
  EXPECT_EQ(LoadModuleFromMemory(refusingImage), nullptr);
  EXPECT_TRUE(Free(reinterpret_cast<void*>(0x30000000)));
}

// A discardable section without raw data asks to decommit 0 bytes: on Windows that would be the
// whole region at its base, and error 487 anywhere else.
TEST(LoaderOnWindows, DecommittingNoBytesKeepsEveryPageAndSetsNoError) {
  for (const uint32_t offset : {0u, 0x1000u}) {
    auto* base = static_cast<uint8_t*>(loader_platform::Reserve(nullptr, 0x2000));
    ASSERT_NE(base, nullptr);
    loader_platform::Commit(base, 0x2000);
    SetLastError(0);
    loader_platform::Decommit(base + offset, 0);
    EXPECT_EQ(GetLastError(), 0u) << offset;
    for (const uint8_t* page : {base, base + 0x1000}) {
      EXPECT_EQ(Query(page).State, static_cast<DWORD>(MEM_COMMIT)) << offset;
    }
    loader_platform::Release(base);
  }
}

}  // namespace
