#include "platform/win32/private_heap.h"

namespace platform::win32 {

void PrivateHeap::Create() {
  if (!heap_) heap_ = HeapCreate(0, kInitialSize, 0);  // maximum 0: growable
}

void PrivateHeap::Destroy() {
  if (heap_) HeapDestroy(heap_);
  heap_ = nullptr;
}

}  // namespace platform::win32
