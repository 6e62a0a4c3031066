// The back end's own growable heap: created at start-up, destroyed at shutdown. Everything the back
// end allocates for itself comes from here, so shutdown returns it in one call.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdlib>

namespace platform::win32 {

class PrivateHeap {
 public:
  static constexpr SIZE_T kInitialSize = 4096;

  void Create();
  void Destroy();
  HANDLE handle() const { return heap_; }

 private:
  HANDLE heap_ = nullptr;
};

// A standard allocator over a PrivateHeap, for the back end's containers.
template <typename T>
class HeapAllocator {
 public:
  using value_type = T;

  explicit HeapAllocator(const PrivateHeap& heap) : heap_(&heap) {}
  template <typename U>
  HeapAllocator(const HeapAllocator<U>& other) : heap_(other.heap()) {}

  T* allocate(std::size_t n) {
    void* p = heap_->handle() ? HeapAlloc(heap_->handle(), 0, n * sizeof(T)) : nullptr;
    // Out of memory ends the program, as an uncaught exception would.
    if (!p) std::abort();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) { HeapFree(heap_->handle(), 0, p); }

  const PrivateHeap* heap() const { return heap_; }
  template <typename U>
  bool operator==(const HeapAllocator<U>& other) const {
    return heap_ == other.heap();
  }

 private:
  const PrivateHeap* heap_;
};

}  // namespace platform::win32
