// What a failure of the C++ runtime means in the DLL: the guarded call in progress on the
// failing thread ends and reports failure (guarded_call.h).
#include <windows.h>

#include <csetjmp>
#include <cstdlib>

#include "engine/dll/guarded_call.h"
#include "runtime/runtime_failed.h"

namespace {

// Each thread's innermost landing, in a slot of the system's thread storage: the DLL has no TLS
// directory of its own.
class Landings {
 public:
  Landings() : slot_(TlsAlloc()) {}
  ~Landings() {
    if (slot_ != TLS_OUT_OF_INDEXES) TlsFree(slot_);
  }
  Landings(const Landings&) = delete;
  Landings& operator=(const Landings&) = delete;

  std::jmp_buf* Current() const {
    return slot_ == TLS_OUT_OF_INDEXES ? nullptr : static_cast<std::jmp_buf*>(TlsGetValue(slot_));
  }
  void Set(std::jmp_buf* landing) const {
    if (slot_ != TLS_OUT_OF_INDEXES) TlsSetValue(slot_, landing);
  }

 private:
  DWORD slot_;
};

const Landings landings;

}  // namespace

namespace osme {

bool RunGuarded(void (*call)(void* context), void* context) {
  std::jmp_buf here;
  std::jmp_buf* const outer = landings.Current();
  landings.Set(&here);
  if (setjmp(here) != 0) {
    landings.Set(outer);
    return false;
  }
  call(context);
  landings.Set(outer);
  return true;
}

}  // namespace osme

// Every call that can allocate runs guarded; a failure anywhere else ends the process as the
// runtime itself would.
void RuntimeFailed() {
  std::jmp_buf* const landing = landings.Current();
  if (landing == nullptr) std::abort();
  std::longjmp(*landing, 1);
}
