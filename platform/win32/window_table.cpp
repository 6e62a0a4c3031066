#include "platform/win32/window_table.h"

#include <algorithm>

#include "platform/core/placement.h"
#include "platform/platform.h"
#include "platform/win32/dpi_awareness.h"

namespace platform::win32 {
namespace {

// Numbers the layer chooses start far above the small numbers a program picks itself.
constexpr int kFirstFreshNumber = 0x10000;

// Centred on the monitor by the rule of the primary display: clamped at its edge per axis.
Placement CentredOn(HMONITOR monitor, int w, int h) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) {
    return Centred(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), w, h);
  }
  const RECT& r = info.rcMonitor;
  const Placement at = Centred(r.right - r.left, r.bottom - r.top, w, h);
  return {r.left + at.x, r.top + at.y};
}

void Place(HWND window, Placement at, int w, int h) {
  SetWindowPos(window, nullptr, at.x, at.y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

WindowTable::WindowTable(HINSTANCE instance, const PrivateHeap& heap, DpiListener& listener)
    : instance_(instance), listener_(listener), entries_(HeapAllocator<Entry>(heap)) {}

int WindowTable::Open(int number, int x, int y, int w, int h, const char16_t* title,
                      uint32_t flags) {
  if (w <= 0 || h <= 0 || (number <= 0 && number != kAnyWindow)) return 0;
  if (number == kAnyWindow) number = FreshNumber();
  Close(number);
  HWND window =
      CreatePopup(instance_, x, y, w, h, reinterpret_cast<const wchar_t*>(title), &listener_);
  if (!window) return 0;
  // Created at (x, y), so it is on the monitor it will show on when it asks for that one's DPI.
  const int scale = DpiScale(WindowDpi(window));
  const Placement at =
      flags & kWindowCentred
          ? CentredOn(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), w * scale, h * scale)
          : Placement{x, y};
  Place(window, at, w * scale, h * scale);
  ShowPopup(window);
  entries_.push_back({number, window, w, h, flags, scale});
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
  return IndexOf(window) < entries_.size();
}

int WindowTable::ScaleOf(HWND window) const {
  const size_t i = IndexOf(window);
  return i < entries_.size() ? entries_[i].scale : 1;
}

bool WindowTable::Rescale(HWND window, int dpi, const RECT& suggested) {
  const size_t i = IndexOf(window);
  if (i == entries_.size()) return false;
  Entry* entry = &entries_[i];
  entry->scale = DpiScale(dpi);
  const int w = entry->width * entry->scale;
  const int h = entry->height * entry->scale;
  const Placement at =
      entry->flags & kWindowCentred
          ? CentredOn(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST), w, h)
          : Placement{static_cast<int>(suggested.left), static_cast<int>(suggested.top)};
  Place(window, at, w, h);
  return true;
}

int WindowTable::FreshNumber() const {
  int number = kFirstFreshNumber;
  while (Find(number)) ++number;
  return number;
}

size_t WindowTable::IndexOf(HWND window) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [window](const Entry& e) { return e.window == window; });
  return static_cast<size_t>(it - entries_.begin());
}

}  // namespace platform::win32
