// How the C++ runtime's failures end this GUI program: at once, with nothing printed. The
// runtime's own versions print to a console the program does not have, or throw, and drag in the
// demangler, the library's string and exception classes and the unwinder with its thread library
// (some 200 KB together). Nothing in the program catches these failures, so ending here is what
// would happen anyway.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  std::abort();
}

}  // namespace __gnu_cxx

// The containers' reports of an impossible size or of memory running out.
namespace std {

[[noreturn]] void __throw_bad_alloc() {
  std::abort();
}
[[noreturn]] void __throw_bad_array_new_length() {
  std::abort();
}
[[noreturn]] void __throw_length_error(const char*) {
  std::abort();
}

}  // namespace std

// Memory running out ends the program instead of throwing.
void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) std::abort();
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
