// The sprites of the open screen, addressed by small numbers or by handles the store gives out.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/core/surface.h"

namespace platform {

struct Sprite {
  Surface pixels;
  int drawnWidth = 0;  // zooming changes only these
  int drawnHeight = 0;
  uint32_t key = 0;  // pixel value left out by keyed draws; black unless set

  explicit Sprite(Surface s)
      : pixels(std::move(s)), drawnWidth(pixels.width), drawnHeight(pixels.height) {}
};

class SpriteStore {
 public:
  static constexpr int32_t kNew = -1;
  // Numbers below this are the program's; handles start here and are never given out twice
  // until the whole range has been used.
  static constexpr int32_t kFirstHandle = 0x01000000;

  // Stores `sprite` under `id` (a number, a live handle, or kNew for a fresh handle), replacing
  // what was there. Returns the id used, or nothing for an id that can address no sprite.
  std::optional<int32_t> Put(int32_t id, Sprite sprite);
  Sprite* Find(int32_t id);
  void Free(int32_t id) { sprites_.erase(id); }
  void Clear() { sprites_.clear(); }
  size_t Count() const { return sprites_.size(); }

 private:
  int32_t NextHandle();

  std::unordered_map<int32_t, Sprite> sprites_;
  int32_t nextHandle_ = kFirstHandle;
};

}  // namespace platform
