// The C++ runtime's failures, for the shipped files: no exception is thrown and nothing is
// printed; every failure goes to RuntimeFailed. The runtime's own versions throw, print to a
// console the files do not have, and drag in the demangler, the library's exception classes and
// the unwinder with its thread library.
#include <cstddef>
#include <cstdlib>
#include <new>

#include "runtime/runtime_failed.h"

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) RuntimeFailed();
  return p;
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

// The library's prebuilt code reports an impossible size or memory running out through these.
namespace std {

[[noreturn]] void __throw_bad_alloc() {
  RuntimeFailed();
}
[[noreturn]] void __throw_bad_array_new_length() {
  RuntimeFailed();
}
[[noreturn]] void __throw_length_error(const char*) {
  RuntimeFailed();
}
[[noreturn]] void __throw_logic_error(const char*) {
  RuntimeFailed();
}
[[noreturn]] void __throw_out_of_range(const char*) {
  RuntimeFailed();
}
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) {
  RuntimeFailed();
}
[[noreturn]] void __throw_invalid_argument(const char*) {
  RuntimeFailed();
}

}  // namespace std

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() {
  RuntimeFailed();
}

}  // namespace __gnu_cxx
