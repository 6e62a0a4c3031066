#include "requester/requester.h"

#include <utility>

#include "music/music.h"
#include "platform/platform.h"
#include "requester/requester_frame.h"

namespace {

constexpr int kLaunchWindow = 1;

// F1 over F2 from the keyboard poll, which sees keys only while the window is active; Escape
// from the system's asynchronous state, which counts whatever window is active.
bool ChoiceMade(DisplayMode& choice) {
  platform::PollKeyboard();
  if (platform::KeyDown(platform::kKeyF1)) {
    choice = Windowed;
  } else if (platform::KeyDown(platform::kKeyF2)) {
    choice = FullScreen;
  } else if (EscapeHeld() != 0) {
    choice = Quit;
  } else {
    return false;
  }
  return true;
}

}  // namespace

DisplayMode RunRequester(std::u16string line1, std::u16string line2, std::u16string line3,
                         std::u16string line4, std::u16string line5, std::u16string line6,
                         const uint8_t* tune, int32_t tuneSize, int32_t subTune,
                         const uint8_t* glyphSheet) {
  const std::u16string lines[6] = {std::move(line1), std::move(line2), std::move(line3),
                                   std::move(line4), std::move(line5), std::move(line6)};
  SetUpRequester(tune, tuneSize, subTune, glyphSheet);
  DisplayMode choice = Quit;
  do {
    DrawRequesterFrame(lines);
  } while (!ChoiceMade(choice));
  StopMusic();
  platform::CloseScreen();
  platform::CloseWindow(kLaunchWindow);
  return choice;
}
