#include "platform/headless/headless.h"

#include <algorithm>
#include <utility>

#include "platform/core/placement.h"
#include "platform/platform.h"

namespace platform::headless {

void HeadlessBackend::SetDesktop(const DisplayModeInfo& mode) {
  desktop_ = mode;
  if (!screen_.fullScreen) current_ = mode;
}

void HeadlessBackend::HoldKey(int scanCode, int firstFlip, int lastFlip) {
  script_[scanCode].emplace_back(firstFlip, lastFlip);
}

void HeadlessBackend::RequestClose(int window) {
  if (FindOpen(window) != nullptr) pendingEvents_.push_back(kEventCloseRequest);
}

const WindowRecord* HeadlessBackend::OpenWindowNumbered(int number) const {
  for (const WindowRecord& w : windows_) {
    if (w.open && w.number == number) return &w;
  }
  return nullptr;
}

WindowRecord* HeadlessBackend::FindOpen(int number) {
  return const_cast<WindowRecord*>(std::as_const(*this).OpenWindowNumbered(number));
}

bool HeadlessBackend::ScriptedDown(int scanCode) const {
  const auto it = script_.find(scanCode);
  if (it == script_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [this](const std::pair<int, int>& r) {
    return flips_ >= r.first && flips_ <= r.second;
  });
}

void HeadlessBackend::StartUp() {
  startedUp_ = true;
  current_ = desktop_;
}

void HeadlessBackend::ShutDown() {
  CloseScreen();
  for (WindowRecord& w : windows_) {
    if (w.open) CloseWindow(w.number);
  }
  shutDown_ = true;
}

int HeadlessBackend::OpenWindow(int number, int x, int y, int w, int h, const char16_t* title,
                                uint32_t flags) {
  if (number == kAnyWindow) {
    number = nextChosenWindow_++;
  } else if (FindOpen(number) != nullptr) {
    CloseWindow(number);  // a number names one window: the old one makes way
  }
  WindowRecord record{number, x, y, w, h, flags, title, false, true, true};
  if (flags & kWindowCentred) {
    const Placement at = Centred(current_.width, current_.height, w, h);
    record.x = at.x;
    record.y = at.y;
  }
  windows_.push_back(std::move(record));
  return number;
}

void HeadlessBackend::KeepWindowOnTop(int number) {
  if (WindowRecord* w = FindOpen(number)) w->topmost = true;
}

int HeadlessBackend::PollWindowEvent() {
  ++eventPolls_;
  if (pendingEvents_.empty()) return kNoEvent;
  const int event = pendingEvents_.front();
  pendingEvents_.erase(pendingEvents_.begin());
  return event;
}

void HeadlessBackend::CloseWindow(int number) {
  WindowRecord* w = FindOpen(number);
  if (w == nullptr) return;
  if (screen_.open && !screen_.fullScreen && screen_.window == number) CloseScreen();
  w->open = false;
  w->visible = false;
  closeOrder_.push_back(number);
}

bool HeadlessBackend::OpenWindowedScreen(int window, int x, int y, int w, int h) {
  if (FindOpen(window) == nullptr) return false;
  Opened(ScreenRecord{true, false, window, x, y, w, h, 0, 0});
  return true;
}

bool HeadlessBackend::OpenFullScreen(int w, int h, int depth, const char16_t*) {
  Opened(ScreenRecord{true, true, 0, 0, 0, w, h, depth, 0});
  current_ = DisplayModeInfo{w, h, depth};
  return true;
}

void HeadlessBackend::Opened(const ScreenRecord& screen) {
  CloseScreen();
  screen_ = screen;
  screensOpened_.push_back(screen);
}

void HeadlessBackend::Present(const Surface& backBuffer) {
  ++flips_;
  lastFrame_ = backBuffer;
  if (recording_) frames_.push_back(backBuffer);
  if (hook_) hook_(flips_, lastFrame_);
}

void HeadlessBackend::CloseScreen() {
  if (screen_.fullScreen) current_ = desktop_;
  screen_ = ScreenRecord{};
}

void HeadlessBackend::ReadKeys(bool down[256]) {
  ++keyboardPolls_;
  for (int code = 0; code < 256; ++code) down[code] = active_ && ScriptedDown(code);
}

int16_t HeadlessBackend::AsyncEscapeState() {
  return ScriptedDown(kKeyEscape) ? kAsyncKeyDown : int16_t{0};
}

}  // namespace platform::headless
