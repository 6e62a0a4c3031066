#include "platform/core/sprite_store.h"

#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

Sprite Blank(int w = 1) {
  return Sprite(Surface(w, 1));
}

TEST(SpriteStore, NumbersAreKeptAndReplaced) {
  SpriteStore store;
  EXPECT_EQ(store.Put(0, Blank(3)), 0);
  EXPECT_EQ(store.Put(716, Blank()), 716);
  EXPECT_EQ(store.Put(0, Blank(5)), 0);
  ASSERT_NE(store.Find(0), nullptr);
  EXPECT_EQ(store.Find(0)->drawnWidth, 5);
  EXPECT_EQ(store.Count(), 2u);
}

TEST(SpriteStore, HandlesNeverMeetNumbersNorRepeat) {
  SpriteStore store;
  for (int n = 0; n < 1000; ++n) store.Put(n, Blank());
  std::set<int32_t> handles;
  for (int n = 0; n < 100; ++n) {
    const std::optional<int32_t> h = store.Put(SpriteStore::kNew, Blank());
    ASSERT_TRUE(h);
    EXPECT_GE(*h, SpriteStore::kFirstHandle);
    handles.insert(*h);
    if (n % 2 == 0) store.Free(*h);  // freed handles are not given out again
  }
  EXPECT_EQ(handles.size(), 100u);
}

TEST(SpriteStore, RefusesIdsThatAddressNoSprite) {
  SpriteStore store;
  EXPECT_FALSE(store.Put(-2, Blank()));
  EXPECT_FALSE(store.Put(SpriteStore::kFirstHandle + 5, Blank()));  // a handle never given out
  const int32_t h = *store.Put(SpriteStore::kNew, Blank());
  EXPECT_EQ(store.Put(h, Blank(7)), h);  // a live handle may be replaced
  EXPECT_EQ(store.Find(h)->drawnWidth, 7);
  store.Clear();
  EXPECT_EQ(store.Find(h), nullptr);
  EXPECT_EQ(store.Count(), 0u);
}

}  // namespace
}  // namespace platform
