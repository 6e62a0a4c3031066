// Malloc and Mfree in the host: the cost of one call as the live blocks grow to TOS's limit,
// and of the refusals after it. Each figure should stay flat whatever the number of blocks.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/st/memory_pool.h"

namespace engine {
namespace {

constexpr uint32_t kBegin = 0x50000, kEnd = 0x3F8000;

// `live` blocks held; then one block allocated and freed again in the middle of them.
void AllocateAndFreeAmong(benchmark::State& state) {
  MemoryPool pool;
  pool.Reset(kBegin, kEnd);
  std::vector<uint32_t> blocks;
  for (int64_t i = 0; i < state.range(0); ++i) blocks.push_back(pool.Allocate(16));
  pool.Free(blocks[blocks.size() / 2]);
  for (auto _ : state) {
    const uint32_t block = pool.Allocate(16);
    benchmark::DoNotOptimize(block);
    pool.Free(block);
  }
}
BENCHMARK(AllocateAndFreeAmong)->Arg(2)->Arg(30)->Arg(int64_t{MemoryPool::kMaxBlocks});

// A tune that loops on Malloc: every call past the limit is refused.
void RefusedAtTheLimit(benchmark::State& state) {
  MemoryPool pool;
  pool.Reset(kBegin, kEnd);
  while (pool.Allocate(4) != 0) {
  }
  for (auto _ : state) benchmark::DoNotOptimize(pool.Allocate(4));
}
BENCHMARK(RefusedAtTheLimit);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
