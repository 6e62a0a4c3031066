// A failure of the C++ runtime ends this GUI program at once, quietly and with exit code 0, as
// every other way out of it does: nothing in the program could go on without the memory it
// asked for, and there is no console to tell.
#include <cstdlib>

#include "runtime/runtime_failed.h"

void RuntimeFailed() {
  std::_Exit(0);
}
