#include "platform/core/sprite_store.h"

#include <climits>

namespace platform {

std::optional<int32_t> SpriteStore::Put(int32_t id, Sprite sprite) {
  if (id == kNew) {
    id = NextHandle();
  } else if (id < 0 || (id >= kFirstHandle && !sprites_.contains(id))) {
    return {};
  }
  sprites_.insert_or_assign(id, std::move(sprite));
  return id;
}

Sprite* SpriteStore::Find(int32_t id) {
  const auto it = sprites_.find(id);
  return it == sprites_.end() ? nullptr : &it->second;
}

int32_t SpriteStore::NextHandle() {
  // After the counter wraps, handles still alive are skipped.
  int32_t handle = 0;
  do {
    handle = nextHandle_;
    nextHandle_ = nextHandle_ == INT32_MAX ? kFirstHandle : nextHandle_ + 1;
  } while (sprites_.contains(handle));
  return handle;
}

}  // namespace platform
