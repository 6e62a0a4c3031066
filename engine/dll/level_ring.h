// Channel levels stamped with the output frame at which they hold. The playback thread renders
// ahead of the sound card; looking levels up by the play position keeps the published levels in
// step with what is heard rather than with what was rendered.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace osme {

using Levels = std::array<uint8_t, 3>;

class LevelRing {
 public:
  // Stamps must not decrease; the oldest entry gives way when the ring is full.
  void Push(uint64_t frame, const Levels& levels);
  // The levels of the latest stamp at or before `frame`; false when every stamp is later.
  bool At(uint64_t frame, Levels& out) const;
  void Clear() { count_ = 0; }

 private:
  static constexpr size_t kCapacity = 128;
  struct Entry {
    uint64_t frame;
    Levels levels;
  };
  std::array<Entry, kCapacity> entries_{};
  size_t first_ = 0;
  size_t count_ = 0;
};

}  // namespace osme
