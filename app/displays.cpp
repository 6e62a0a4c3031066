#include "app/displays.h"

#include "platform/platform.h"

int32_t OpenWindowedDisplay(int32_t width, int32_t height) {
  const int window = platform::OpenWindow(platform::kAnyWindow, 0, 0, width, height, u"",
                                          platform::kWindowBorderless | platform::kWindowCentred);
  const int32_t opened = platform::OpenWindowedScreen(window, 0, 0, width, height);
  platform::KeepWindowOnTop(window);
  platform::HidePointer();
  return opened;
}

int32_t OpenFullScreenDisplay(int32_t width, int32_t height, int32_t frameRate) {
  platform::ExamineDesktops();
  const int32_t opened = platform::OpenFullScreen(width, height, platform::DesktopDepth(0), u"");
  platform::SetFrameRate(frameRate);
  return opened;
}
