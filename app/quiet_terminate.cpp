// The C++ runtime's default terminate handler prints the exception's demangled type to a console
// a GUI program does not have, and links the whole demangler (some 75 KB) to do so. Ending at once
// is all this program needs from it.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  std::abort();
}

}  // namespace __gnu_cxx
