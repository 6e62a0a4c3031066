// The program's windows by number, each sized by the whole DPI scale of its monitor.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/win32/private_heap.h"
#include "platform/win32/window_class.h"

namespace platform::win32 {

class WindowTable {
 public:
  // `listener` hears of the windows' DPI changes; it passes them back through Rescale.
  WindowTable(HINSTANCE instance, const PrivateHeap& heap, DpiListener& listener);

  // Opens and shows a window of inner size w x h image pixels, each shown as a square of the
  // monitor's DPI scale; number kAnyWindow (-1) takes a fresh number. Returns the number, or 0.
  int Open(int number, int x, int y, int w, int h, const char16_t* title, uint32_t flags);
  void Close(int number);
  void CloseAll();
  HWND Find(int number) const;
  bool Owns(HWND window) const;
  int ScaleOf(HWND window) const;  // 1 for a window not in the table
  // Resizes the window for its monitor's new DPI, where the system suggests; a centred window is
  // centred on that monitor instead. False for a window not in the table.
  bool Rescale(HWND window, int dpi, const RECT& suggested);

 private:
  struct Entry {
    int number;
    HWND window;
    int width;  // in image pixels
    int height;
    uint32_t flags;
    int scale;
  };
  int FreshNumber() const;
  size_t IndexOf(HWND window) const;  // entries_.size() for none

  HINSTANCE instance_;
  DpiListener& listener_;
  std::vector<Entry, HeapAllocator<Entry>> entries_;
};

}  // namespace platform::win32
