#include "engine/st/memory_pool.h"

#include <iterator>

namespace engine {
namespace {

constexpr uint32_t kAlign = 4;

}  // namespace

void MemoryPool::Reset(uint32_t begin, uint32_t end) {
  used_.clear();
  free_.clear();
  bySize_.clear();
  begin = (begin + kAlign - 1) & ~(kAlign - 1);
  if (end > begin) AddFree(begin, end - begin);
}

void MemoryPool::AddFree(uint32_t start, uint32_t size) {
  free_.emplace(start, size);
  bySize_.emplace(size, start);
}

void MemoryPool::RemoveFree(std::map<uint32_t, uint32_t>::iterator range) {
  bySize_.erase({range->second, range->first});
  free_.erase(range);
}

uint32_t MemoryPool::Allocate(uint32_t size) {
  if (size == 0 || size > LargestFree() || used_.size() >= kMaxBlocks) return 0;
  size = (size + kAlign - 1) & ~(kAlign - 1);
  const auto fit = bySize_.lower_bound({size, 0});
  if (fit == bySize_.end()) return 0;  // the rounding took it past the largest range
  const auto [length, start] = *fit;
  RemoveFree(free_.find(start));
  if (length > size) AddFree(start + size, length - size);
  used_.emplace(start, size);
  return start;
}

bool MemoryPool::Free(uint32_t address) {
  const auto block = used_.find(address);
  if (block == used_.end()) return false;
  uint32_t start = block->first;
  uint32_t size = block->second;
  used_.erase(block);
  const auto after = free_.find(start + size);
  if (after != free_.end()) {
    size += after->second;
    RemoveFree(after);
  }
  const auto next = free_.lower_bound(start);
  if (next != free_.begin()) {
    const auto before = std::prev(next);
    if (before->first + before->second == start) {
      start = before->first;
      size += before->second;
      RemoveFree(before);
    }
  }
  AddFree(start, size);
  return true;
}

uint32_t MemoryPool::LargestFree() const {
  return bySize_.empty() ? 0 : bySize_.rbegin()->first;
}

}  // namespace engine
