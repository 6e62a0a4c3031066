// GEMDOS's free memory for Malloc and Mfree over one range of RAM. Every call costs a few tree
// steps whatever the number of blocks: the smallest free range that fits is taken (its lowest
// part), and freed neighbours merge back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace engine {

class MemoryPool {
 public:
  // TOS keeps a descriptor for every memory chunk, free or allocated, in its "OS pool": from
  // TOS 1.4 on, 80 blocks of four descriptors, two blocks taken by each folder in use (Atari's
  // notes on the OS pool for TOS 1.4; earlier TOS failed past about 20 Malloc blocks). With the
  // boot drive's root in use and the program's own chunks, about 300 remain for Malloc; past
  // them Malloc fails, as ours does here.
  static constexpr size_t kMaxBlocks = 300;

  void Reset(uint32_t begin, uint32_t end);
  // The address of a new block, 0 when none fits or kMaxBlocks are allocated.
  uint32_t Allocate(uint32_t size);
  bool Free(uint32_t address);
  uint32_t LargestFree() const;

 private:
  void AddFree(uint32_t start, uint32_t size);
  void RemoveFree(std::map<uint32_t, uint32_t>::iterator range);

  std::map<uint32_t, uint32_t> used_;               // start -> size
  std::map<uint32_t, uint32_t> free_;               // start -> size, never adjacent
  std::set<std::pair<uint32_t, uint32_t>> bySize_;  // (size, start) of the free ranges
};

}  // namespace engine
