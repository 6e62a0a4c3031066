// Malloc's pool: where blocks land, what Mfree gives back, the limit on live blocks.
#include "engine/st/memory_pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr uint32_t kBegin = 0x1001;  // rounded up to 0x1004
constexpr uint32_t kEnd = 0x100000;
constexpr uint32_t kSpace = kEnd - 0x1004;

TEST(MemoryPool, BlocksAreAlignedAndFollowEachOtherFromTheStart) {
  MemoryPool pool;
  pool.Reset(kBegin, kEnd);
  EXPECT_EQ(pool.LargestFree(), kSpace);
  EXPECT_EQ(pool.Allocate(10), 0x1004u);
  EXPECT_EQ(pool.Allocate(1), 0x1010u);
  EXPECT_EQ(pool.Allocate(4), 0x1014u);
  EXPECT_EQ(pool.LargestFree(), kSpace - 20);
}

TEST(MemoryPool, RefusesSizesThatDoNotFit) {
  MemoryPool pool;
  pool.Reset(kBegin, kEnd);
  for (uint32_t size : {0u, kSpace + 1, 0xFFFFFFFDu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(pool.Allocate(size), 0u);
  }
  EXPECT_EQ(pool.Allocate(kSpace), 0x1004u) << "the whole pool in one block";
  EXPECT_EQ(pool.LargestFree(), 0u);
  EXPECT_EQ(pool.Allocate(1), 0u);
  pool.Reset(0x2000, 0x1000);
  EXPECT_EQ(pool.LargestFree(), 0u) << "an empty range";
  EXPECT_EQ(pool.Allocate(4), 0u);
}

TEST(MemoryPool, FreeTakesEachBlockBackOnceAndNothingElse) {
  MemoryPool pool;
  pool.Reset(kBegin, kEnd);
  const uint32_t a = pool.Allocate(100);
  EXPECT_FALSE(pool.Free(a + 4)) << "inside a block";
  EXPECT_FALSE(pool.Free(0x80000)) << "in free space";
  EXPECT_TRUE(pool.Free(a));
  EXPECT_FALSE(pool.Free(a)) << "a second time";
  EXPECT_EQ(pool.LargestFree(), kSpace);
}

// Freed neighbours merge on either side, whichever goes first.
TEST(MemoryPool, FreedNeighboursMergeBack) {
  const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}};
  for (const auto& order : orders) {
    SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
    MemoryPool pool;
    pool.Reset(kBegin, kEnd);
    const uint32_t blocks[3] = {pool.Allocate(0x100), pool.Allocate(0x200), pool.Allocate(0x300)};
    const uint32_t guard = pool.Allocate(4);
    for (int i : order) ASSERT_TRUE(pool.Free(blocks[i]));
    EXPECT_EQ(pool.Allocate(0x600), 0x1004u) << "the three as one range";
    EXPECT_TRUE(pool.Free(guard));
  }
}

TEST(MemoryPool, TheSmallestRangeThatFitsIsTaken) {
  MemoryPool pool;
  pool.Reset(kBegin, kEnd);
  const uint32_t big = pool.Allocate(0x400);
  pool.Allocate(4);
  const uint32_t small = pool.Allocate(0x100);
  pool.Allocate(4);
  pool.Free(big);
  pool.Free(small);
  EXPECT_EQ(pool.Allocate(0x80), small);
  EXPECT_EQ(pool.Allocate(0x300), big);
  EXPECT_EQ(pool.Allocate(0x100), big + 0x300);
}

// A tune that allocates without end meets the limit TOS has, and a freed block is room for one.
TEST(MemoryPool, LiveBlocksAreLimitedAsInTos) {
  MemoryPool pool;
  pool.Reset(kBegin, kEnd);
  std::vector<uint32_t> blocks;
  for (size_t i = 0; i < MemoryPool::kMaxBlocks; ++i) blocks.push_back(pool.Allocate(4));
  for (uint32_t block : blocks) ASSERT_NE(block, 0u);
  EXPECT_EQ(pool.Allocate(4), 0u);
  EXPECT_GT(pool.LargestFree(), kSpace / 2) << "memory is left: the descriptors ran out";
  ASSERT_TRUE(pool.Free(blocks[7]));
  EXPECT_EQ(pool.Allocate(4), blocks[7]);
  EXPECT_EQ(pool.Allocate(4), 0u);
  pool.Reset(kBegin, kEnd);
  EXPECT_NE(pool.Allocate(4), 0u) << "Reset frees every block";
}

}  // namespace
}  // namespace engine
