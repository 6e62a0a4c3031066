#include "engine/st/ym_wait_states.h"

namespace engine {
namespace {

constexpr int kWait = 4;
constexpr int kBusCycle = 4;
constexpr int kAccessesPerWait = 4;

}  // namespace

int YmWaitStates::Access(uint64_t cycle, bool write) {
  if (cycle != runEnd_ || write != runWrites_) runLength_ = 0;
  const int wait = runLength_ % kAccessesPerWait == 0 ? kWait : 0;
  ++runLength_;
  runWrites_ = write;
  runEnd_ = cycle + kBusCycle + uint64_t(wait);
  return wait;
}

}  // namespace engine
