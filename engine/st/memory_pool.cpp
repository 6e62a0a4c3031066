#include "engine/st/memory_pool.h"

#include <algorithm>

namespace engine {
namespace {

constexpr uint32_t kAlign = 4;

}  // namespace

void MemoryPool::Reset(uint32_t begin, uint32_t end) {
  begin_ = (begin + kAlign - 1) & ~(kAlign - 1);
  end_ = std::max(begin_, end);
  blocks_.clear();
}

uint32_t MemoryPool::Allocate(uint32_t size) {
  if (size == 0 || size > end_ - begin_) return 0;
  size = (size + kAlign - 1) & ~(kAlign - 1);
  uint32_t gapStart = begin_;
  for (const auto& [start, length] : blocks_) {
    if (start - gapStart >= size) break;
    gapStart = start + length;
  }
  if (end_ - gapStart < size) return 0;
  blocks_[gapStart] = size;
  return gapStart;
}

bool MemoryPool::Free(uint32_t address) {
  return blocks_.erase(address) == 1;
}

uint32_t MemoryPool::LargestFree() const {
  uint32_t largest = 0, gapStart = begin_;
  for (const auto& [start, length] : blocks_) {
    largest = std::max(largest, start - gapStart);
    gapStart = start + length;
  }
  return std::max(largest, end_ - gapStart);
}

}  // namespace engine
