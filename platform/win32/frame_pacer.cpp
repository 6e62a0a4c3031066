#include "platform/win32/frame_pacer.h"

#include <windows.h>

#include <algorithm>

namespace platform::win32 {
namespace {

using FlushFn = HRESULT(WINAPI*)();
using CompositionFn = HRESULT(WINAPI*)(BOOL*);

// The compositor's flush returns at the next vertical blank, but only while composition is on.
FlushFn FindBlankWait() {
  HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
  if (!dwm) return nullptr;
  auto enabled = reinterpret_cast<CompositionFn>(
      reinterpret_cast<void*>(GetProcAddress(dwm, "DwmIsCompositionEnabled")));
  auto flush = reinterpret_cast<FlushFn>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmFlush")));
  BOOL on = FALSE;
  if (!enabled || !flush || FAILED(enabled(&on)) || !on) return nullptr;
  return flush;
}

}  // namespace

FramePacer::FramePacer() : blankWait_(FindBlankWait()) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  frequency_ = f.QuadPart;
  Configure(60, 0);
}

void FramePacer::Configure(int refreshHz, int fpsLimit) {
  if (refreshHz <= 1) refreshHz = 60;
  displayTicks_ = frequency_ / refreshHz;
  limitTicks_ = fpsLimit > 0 ? frequency_ / fpsLimit : 0;
  deadline_ = lastFlip_ = Now();
}

void FramePacer::WaitForFrame() {
  // A blank wait that came back within half a frame did not really wait: use the deadline then.
  bool synced = WaitForBlank() && Now() - lastFlip_ >= displayTicks_ / 2;
  int64_t period = synced ? limitTicks_ : std::max(displayTicks_, limitTicks_);
  deadline_ += period;
  int64_t now = Now();
  // After a stall, start afresh rather than rush through the frames that were missed.
  if (now - deadline_ > period || synced) deadline_ = std::max(deadline_, now);
  SleepUntil(deadline_);
  lastFlip_ = Now();
}

int64_t FramePacer::Now() const {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t.QuadPart;
}

void FramePacer::SleepUntil(int64_t deadline) const {
  const int64_t twoMs = frequency_ / 500;
  while (deadline - Now() > twoMs) Sleep(1);
  while (Now() < deadline) YieldProcessor();
}

bool FramePacer::WaitForBlank() const {
  return blankWait_ && SUCCEEDED(blankWait_());
}

}  // namespace platform::win32
