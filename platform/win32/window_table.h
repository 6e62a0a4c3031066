// The program's windows by number.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/win32/private_heap.h"

namespace platform::win32 {

class WindowTable {
 public:
  WindowTable(HINSTANCE instance, const PrivateHeap& heap);

  // Opens and shows a window; number kAnyWindow (-1) takes a fresh number. Returns the number, or
  // 0.
  int Open(int number, int x, int y, int w, int h, const char16_t* title, uint32_t flags);
  void Close(int number);
  void CloseAll();
  HWND Find(int number) const;
  bool Owns(HWND window) const;

 private:
  struct Entry {
    int number;
    HWND window;
  };
  int FreshNumber() const;

  HINSTANCE instance_;
  std::vector<Entry, HeapAllocator<Entry>> entries_;
};

}  // namespace platform::win32
