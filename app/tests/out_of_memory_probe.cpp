// Asks for more memory than a 32-bit process can have, with the executable's handling of the
// runtime's failures linked in: it must end at once, with exit code 0 and nothing printed.
#include <cstdio>
#include <new>

int main() {
  void* volatile block = ::operator new(0x7FFF0000u);
  std::puts(block != nullptr ? "allocated" : "returned null");
  return 1;
}
