#include "engine/dll/level_ring.h"

namespace osme {

void LevelRing::Push(uint64_t frame, const Levels& levels) {
  if (count_ == kCapacity) {
    first_ = (first_ + 1) % kCapacity;
    --count_;
  }
  entries_[(first_ + count_) % kCapacity] = {frame, levels};
  ++count_;
}

bool LevelRing::At(uint64_t frame, Levels& out) const {
  for (size_t i = count_; i > 0; --i) {
    const Entry& e = entries_[(first_ + i - 1) % kCapacity];
    if (e.frame <= frame) {
      out = e.levels;
      return true;
    }
  }
  return false;
}

}  // namespace osme
