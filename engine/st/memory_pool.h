// GEMDOS's free memory for Malloc and Mfree: first fit over one range of RAM.
#pragma once

#include <cstdint>
#include <map>

namespace engine {

class MemoryPool {
 public:
  void Reset(uint32_t begin, uint32_t end);
  // The address of a new block, 0 when none fits.
  uint32_t Allocate(uint32_t size);
  bool Free(uint32_t address);
  uint32_t LargestFree() const;

 private:
  uint32_t begin_ = 0, end_ = 0;
  std::map<uint32_t, uint32_t> blocks_;  // start -> size, allocated blocks
};

}  // namespace engine
