// Engine work that may fail for want of memory. Inside the DLL a failure of the C++ runtime
// (see runtime/runtime_failed.h) ends the innermost guarded call of its thread, which then
// reports failure; the DLL stays usable for the next call. The frames it abandons are left, not
// unwound: what they held is not freed. The objects they were working on stay as they were at
// the allocation that failed: they may be destroyed, but not used again.
#pragma once

namespace osme {

// True when `call` ran to its end, false when the runtime failed inside it.
bool RunGuarded(void (*call)(void* context), void* context);

template <typename Call>
bool Guarded(Call&& call) {
  return RunGuarded([](void* context) { (*static_cast<Call*>(context))(); }, &call);
}

}  // namespace osme
