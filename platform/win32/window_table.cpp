#include "platform/win32/window_table.h"

#include <algorithm>

#include "platform/core/placement.h"
#include "platform/platform.h"
#include "platform/win32/window_class.h"

namespace platform::win32 {
namespace {

// Numbers the layer chooses start far above the small numbers a program picks itself.
constexpr int kFirstFreshNumber = 0x10000;

}  // namespace

WindowTable::WindowTable(HINSTANCE instance, const PrivateHeap& heap)
    : instance_(instance), entries_(HeapAllocator<Entry>(heap)) {}

int WindowTable::Open(int number, int x, int y, int w, int h, const char16_t* title,
                      uint32_t flags) {
  if (w <= 0 || h <= 0 || (number <= 0 && number != kAnyWindow)) return 0;
  if (number == kAnyWindow) number = FreshNumber();
  Close(number);
  HWND window = CreatePopup(instance_, x, y, w, h, reinterpret_cast<const wchar_t*>(title));
  if (!window) return 0;
  if (flags & kWindowCentred) {
    Placement at = Centred(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), w, h);
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowPopup(window);
  entries_.push_back({number, window});
  return number;
}

void WindowTable::Close(int number) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [number](const Entry& e) { return e.number == number; });
  if (it == entries_.end()) return;
  DestroyWindow(it->window);
  entries_.erase(it);
}

void WindowTable::CloseAll() {
  for (const Entry& e : entries_) DestroyWindow(e.window);
  entries_.clear();
  entries_.shrink_to_fit();
}

HWND WindowTable::Find(int number) const {
  for (const Entry& e : entries_) {
    if (e.number == number) return e.window;
  }
  return nullptr;
}

bool WindowTable::Owns(HWND window) const {
  return window && std::any_of(entries_.begin(), entries_.end(),
                               [window](const Entry& e) { return e.window == window; });
}

int WindowTable::FreshNumber() const {
  int number = kFirstFreshNumber;
  while (Find(number)) ++number;
  return number;
}

}  // namespace platform::win32
