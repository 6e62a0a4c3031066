// An in-memory display for tests and tools: no system window, everything the program asks of the
// display is recorded for inspection, and keys are scripted per flip.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/surface.h"

namespace platform::headless {

struct DisplayModeInfo {
  int width = 1024;
  int height = 768;
  int depth = 32;
};

struct WindowRecord {
  int number = 0;
  int x = 0;  // top-left corner on the desktop, after centring
  int y = 0;
  int width = 0;  // inner size; a borderless window has no frame, so it is the whole window
  int height = 0;
  uint32_t flags = 0;  // platform::WindowFlags
  std::u16string title;
  bool topmost = false;
  bool visible = false;
  bool open = false;
};

struct ScreenRecord {
  bool open = false;
  bool fullScreen = false;
  int window = 0;  // windowed screens only
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int depth = 0;      // full screen only
  int frameRate = 0;  // 0: no limit set
};

// Windows opened with kAnyWindow get numbers from here up, so they never meet the small numbers a
// program chooses itself.
constexpr int kFirstChosenWindow = 0x10000;

// The value AsyncEscapeState gives while Escape is scripted as down: the key-down bit.
constexpr int16_t kAsyncKeyDown = INT16_MIN;

class HeadlessBackend : public Backend {
 public:
  // Called after every flip has been counted and recorded, with the flip's number (from 1) and
  // the back buffer as shown. A tool ends a run from here, for example by leaving the process.
  using FlipHook = std::function<void(int flip, const Surface& frame)>;

  // ---- Set-up, before or during a run ----------------------------------------------------------
  // The primary desktop's mode (1024 x 768 x 32 unless set).
  void SetDesktop(const DisplayModeInfo& mode);
  // The key reads as down at the keyboard poll (and, for Escape, at the asynchronous query) that
  // follows flip number `flip`; 0 is the time before the first flip. Up at every other flip.
  void PressKey(int scanCode, int flip) { HoldKey(scanCode, flip, flip); }
  void HoldKey(int scanCode, int firstFlip, int lastFlip = INT_MAX);
  // While inactive, keyboard polls see no key; the asynchronous Escape state is still seen.
  void SetWindowActive(bool active) { active_ = active; }
  void RecordFrames(bool on) { recording_ = on; }
  void SetFlipHook(FlipHook hook) { hook_ = std::move(hook); }
  // Queues a close request for the window (the close button, Alt+F4, the system menu's Close).
  // The program sees it as kEventCloseRequest from PollWindowEvent; nothing else changes.
  void RequestClose(int window);

  // ---- What the program did --------------------------------------------------------------------
  // Every window ever opened, in opening order; a closed one stays listed with open = false.
  const std::vector<WindowRecord>& Windows() const { return windows_; }
  // The open window with that number, or nullptr.
  const WindowRecord* OpenWindowNumbered(int number) const;
  const std::vector<int>& CloseOrder() const { return closeOrder_; }
  const ScreenRecord& Screen() const { return screen_; }
  // Every screen opened, windowed or full, in opening order.
  const std::vector<ScreenRecord>& ScreensOpened() const { return screensOpened_; }
  // The desktop's current mode: changed while a full screen is open, restored when it closes.
  const DisplayModeInfo& CurrentDesktop() const { return current_; }
  bool PointerHidden() const { return pointerHidden_; }
  bool StartedUp() const { return startedUp_; }
  bool ShutDownDone() const { return shutDown_; }
  int FlipCount() const { return flips_; }
  int EventPolls() const { return eventPolls_; }
  int KeyboardPolls() const { return keyboardPolls_; }
  // The back buffer as shown at the last flip (empty before the first).
  const Surface& LastFrame() const { return lastFrame_; }
  // Every flipped frame since RecordFrames(true), in order.
  const std::vector<Surface>& Frames() const { return frames_; }

  // ---- Backend ---------------------------------------------------------------------------------
  void StartUp() override;
  void ShutDown() override;
  int OpenWindow(int number, int x, int y, int w, int h, const char16_t* title,
                 uint32_t flags) override;
  void KeepWindowOnTop(int number) override;
  int PollWindowEvent() override;
  void CloseWindow(int number) override;
  void HidePointer() override { pointerHidden_ = true; }
  bool OpenWindowedScreen(int window, int x, int y, int w, int h) override;
  int DesktopCount() override { return 1; }
  int DesktopDepth(int desktop) override { return desktop == 0 ? desktop_.depth : 0; }
  bool OpenFullScreen(int w, int h, int depth, const char16_t* title) override;
  void SetFrameRate(int fps) override { screen_.frameRate = fps; }
  void Present(const Surface& backBuffer) override;
  void CloseScreen() override;
  void ReadKeys(bool down[256]) override;
  int16_t AsyncEscapeState() override;

 private:
  WindowRecord* FindOpen(int number);
  void Opened(const ScreenRecord& screen);
  bool ScriptedDown(int scanCode) const;

  DisplayModeInfo desktop_;
  DisplayModeInfo current_;
  std::vector<WindowRecord> windows_;
  std::vector<int> closeOrder_;
  std::vector<int> pendingEvents_;
  std::map<int, std::vector<std::pair<int, int>>> script_;  // scan code -> flip ranges
  ScreenRecord screen_;
  std::vector<ScreenRecord> screensOpened_;
  Surface lastFrame_;
  std::vector<Surface> frames_;
  FlipHook hook_;
  int nextChosenWindow_ = kFirstChosenWindow;
  int flips_ = 0;
  int eventPolls_ = 0;
  int keyboardPolls_ = 0;
  bool active_ = true;
  bool recording_ = false;
  bool pointerHidden_ = false;
  bool startedUp_ = false;
  bool shutDown_ = false;
};

}  // namespace platform::headless
