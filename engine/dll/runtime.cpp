// Allocation over the C library: libstdc++'s own operator new would pull in its exception
// machinery and more than doubles the DLL.
#include <cstdlib>
#include <new>

void* operator new(size_t size) {
  return std::malloc(size != 0 ? size : 1);
}
void* operator new[](size_t size) {
  return std::malloc(size != 0 ? size : 1);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}

// The DLL is built without exceptions, but the standard library's prebuilt string code still
// names these; defined here, the library's versions (which build exception objects, format
// messages and pull in the demangler through the verbose terminate handler) stay out.
namespace std {
void __throw_bad_alloc() {
  std::abort();
}
void __throw_bad_array_new_length() {
  std::abort();
}
void __throw_length_error(const char*) {
  std::abort();
}
void __throw_logic_error(const char*) {
  std::abort();
}
void __throw_out_of_range(const char*) {
  std::abort();
}
void __throw_out_of_range_fmt(const char*, ...) {
  std::abort();
}
void __throw_invalid_argument(const char*) {
  std::abort();
}
}  // namespace std

namespace __gnu_cxx {
void __verbose_terminate_handler() {
  std::abort();
}
}  // namespace __gnu_cxx
