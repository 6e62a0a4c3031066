#include <strings.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "music/loader_platform.h"
#include "music/loader_platform_host.h"

namespace {

struct HostState {
  std::vector<host_loader::FakeLibrary> libraries;
  std::vector<int> references;
  std::vector<host_loader::EntryCall> entryCalls;
  std::vector<host_loader::ProtectCall> protectCalls;
  std::vector<std::string> libraryLog;
  std::map<uintptr_t, size_t> reservations;  // munmap needs the length that Release is not given
  int32_t entryResult = 1;
  bool listGrowthFails = false;
};

HostState& State() {
  static HostState state;
  return state;
}

uintptr_t PageSize() {
  return static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
}

// The page-aligned span that holds [at, at + size), as Windows rounds it.
struct Span {
  uintptr_t start;
  size_t length;
};
Span Pages(const void* at, uint32_t size) {
  const uintptr_t mask = PageSize() - 1;
  const uintptr_t start = reinterpret_cast<uintptr_t>(at) & ~mask;
  const uintptr_t end = (reinterpret_cast<uintptr_t>(at) + size + mask) & ~mask;
  return {start, end - start};
}

int HostProtection(uint32_t protection) {
  switch (protection & 0xFF) {
    case loader_platform::kPageReadOnly:
      return PROT_READ;
    case loader_platform::kPageReadWrite:
    case loader_platform::kPageWriteCopy:
      return PROT_READ | PROT_WRITE;
    case loader_platform::kPageExecute:
      return PROT_EXEC;
    case loader_platform::kPageExecuteRead:
      return PROT_READ | PROT_EXEC;
    case loader_platform::kPageExecuteReadWrite:
    case loader_platform::kPageExecuteWriteCopy:
      return PROT_READ | PROT_WRITE | PROT_EXEC;
    default:
      return PROT_NONE;
  }
}

constexpr int kReserveFlags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;

#ifdef MAP_32BIT
constexpr int kLowAddress = MAP_32BIT;
#else
constexpr int kLowAddress = 0;
#endif

// The image keeps addresses in 32-bit fields (ImageBase, section addresses, relocated pointers):
// a reservation must lie below 4 GiB for them to be true addresses on a 64-bit host.
void* MapBelow4GiB(void* at, size_t length) {
  const int flags = kReserveFlags | (at != nullptr ? MAP_FIXED_NOREPLACE : kLowAddress);
  void* base = mmap(at, length, PROT_NONE, flags, -1, 0);
  if (base == MAP_FAILED) return nullptr;
  const bool placed = at == nullptr || base == at;
  if (!placed || reinterpret_cast<uintptr_t>(base) + length > (uintptr_t{1} << 32)) {
    munmap(base, length);
    return nullptr;
  }
  return base;
}

}  // namespace

namespace loader_platform {

void* Reserve(void* at, uint32_t size) {
  const Span span = Pages(nullptr, size);
  void* base = MapBelow4GiB(at, span.length);
  if (base != nullptr) State().reservations[reinterpret_cast<uintptr_t>(base)] = span.length;
  return base;
}

void* Commit(void* at, uint32_t size) {
  const Span span = Pages(at, size);
  mprotect(reinterpret_cast<void*>(span.start), span.length, PROT_READ | PROT_WRITE);
  return reinterpret_cast<void*>(span.start);
}

void Protect(void* at, uint32_t size, uint32_t protection) {
  State().protectCalls.push_back({at, size, protection});
  const Span span = Pages(at, size);
  mprotect(reinterpret_cast<void*>(span.start), span.length, HostProtection(protection));
}

void Decommit(void* at, uint32_t size) {
  if (size == 0) return;
  const Span span = Pages(at, size);
  mmap(reinterpret_cast<void*>(span.start), span.length, PROT_NONE, kReserveFlags | MAP_FIXED, -1,
       0);
}

void Release(void* base) {
  auto& reservations = State().reservations;
  const auto found = reservations.find(reinterpret_cast<uintptr_t>(base));
  if (found == reservations.end()) return;
  munmap(base, found->second);
  reservations.erase(found);
}

void* OpenLibrary(const char* fileName) {
  HostState& state = State();
  for (size_t i = 0; i < state.libraries.size(); ++i) {
    if (strcasecmp(state.libraries[i].fileName.c_str(), fileName) != 0) continue;
    state.libraryLog.push_back("load " + state.libraries[i].fileName);
    ++state.references[i];
    return &state.libraries[i];
  }
  state.libraryLog.push_back(std::string("load ") + fileName);
  return nullptr;
}

void* FindExport(void* library, const char* name) {
  const uintptr_t ordinal = reinterpret_cast<uintptr_t>(name);
  for (const auto& e : static_cast<host_loader::FakeLibrary*>(library)->exports) {
    const bool match = ordinal < 65536 ? e.ordinal == ordinal : e.name == name;
    if (match) return reinterpret_cast<void*>(e.address);
  }
  return nullptr;
}

void CloseLibrary(void* library) {
  HostState& state = State();
  const auto* fake = static_cast<host_loader::FakeLibrary*>(library);
  state.libraryLog.push_back("free " + fake->fileName);
  --state.references[static_cast<size_t>(fake - state.libraries.data())];
}

bool Readable(const void* at, uint32_t size) {
  std::vector<char> copy(size);
  iovec local{copy.data(), size};
  iovec remote{const_cast<void*>(at), size};
  return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

void* AllocRecord(size_t size) {
  return std::malloc(size);
}
void FreeRecord(void* record) {
  std::free(record);
}
void* GrowList(void* list, size_t size) {
  return State().listGrowthFails ? nullptr : std::realloc(list, size);
}
void FreeList(void* list) {
  std::free(list);
}

int32_t CallEntry(const void* entry, void* base, uint32_t reason) {
  State().entryCalls.push_back({entry, base, reason, State().protectCalls.size()});
  return State().entryResult;
}

}  // namespace loader_platform

namespace host_loader {

void Reset(std::vector<FakeLibrary> libraries) {
  HostState& state = State();
  state.references.assign(libraries.size(), 0);
  state.libraries = std::move(libraries);
  state.entryCalls.clear();
  state.protectCalls.clear();
  state.libraryLog.clear();
  state.entryResult = 1;
  state.listGrowthFails = false;
}

void SetEntryResult(int32_t result) {
  State().entryResult = result;
}
void SetListGrowthFails(bool fails) {
  State().listGrowthFails = fails;
}
const std::vector<EntryCall>& EntryCalls() {
  return State().entryCalls;
}
const std::vector<ProtectCall>& ProtectCalls() {
  return State().protectCalls;
}
const std::vector<std::string>& LibraryLog() {
  return State().libraryLog;
}

int OpenLibraryReferences() {
  int open = 0;
  for (int r : State().references) open += r;
  return open;
}

int OpenReservations() {
  return static_cast<int>(State().reservations.size());
}

}  // namespace host_loader
