#include "app/program.h"

#include <string>

#include "app/displays.h"
#include "app/menu_screen.h"
#include "assets/embedded.h"
#include "platform/platform.h"
#include "requester/requester.h"

namespace {

constexpr int kLaunchWindow = 1;
constexpr int kLaunchHeight = 320;
constexpr int32_t kRequesterSubTune = 1;

// The requester's six lines, held for the whole run and freed at shutdown.
std::u16string requesterTexts[6];

void OpenLaunchWindow() {
  launchWidth = 544;
  platform::OpenWindow(kLaunchWindow, 0, 0, launchWidth, kLaunchHeight, u"",
                       platform::kWindowBorderless | platform::kWindowCentred);
  platform::OpenWindowedScreen(kLaunchWindow, 0, 0, launchWidth, kLaunchHeight);
  platform::KeepWindowOnTop(kLaunchWindow);
  platform::HidePointer();
  // The window shows black until the requester's first frame.
  platform::ClearScreen(platform::kBlack);
  platform::FlipBuffers();
}

DisplayMode AskForDisplay() {
  const char16_t* const texts[6] = {u"TORVEX CD 153", u"REMAKE BY BELMOT", u"               ",
                                    u"F1 WINDOWED",   u"F2 FULLSCREEN",    u""};
  for (int i = 0; i < 6; ++i) requesterTexts[i] = texts[i];
  return RunRequester(requesterTexts[0], requesterTexts[1], requesterTexts[2], requesterTexts[3],
                      requesterTexts[4], requesterTexts[5], blockRequesterTune,
                      RequesterTuneLength(), kRequesterSubTune, blockGlyphSheet);
}

void OpenMenuDisplay(DisplayMode mode) {
  if (mode == Windowed) {
    OpenWindowedDisplay(640, 480);
  } else {
    OpenFullScreenDisplay(640, 480, 60);
  }
}

void ShutDownProgram() {
  platform::ShutDown();
  for (std::u16string& text : requesterTexts) std::u16string().swap(text);
}

}  // namespace

int32_t RunProgram() {
  platform::StartUp();
  platform::InitSprites();
  platform::InitKeyboard();
  OpenLaunchWindow();
  const DisplayMode mode = AskForDisplay();
  // The requester released its sprites with its screen; this second call changes nothing.
  platform::InitSprites();
  if (mode != Quit) {
    OpenMenuDisplay(mode);
    SetUpMenuScreen();
    RunMenuLoop(mode);
  }
  ShutDownProgram();
  return 0;
}
