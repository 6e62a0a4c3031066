// Windows and the pointer, handed to the back end.
#include "platform/layer.h"
#include "platform/platform.h"

namespace platform {

int OpenWindow(int number, int x, int y, int w, int h, const char16_t* title, uint32_t flags) {
  Backend* backend = StartedBackend();
  if (backend == nullptr || (number <= 0 && number != kAnyWindow) || !ValidSurfaceSize(w, h)) {
    return 0;
  }
  return backend->OpenWindow(number, x, y, w, h, title != nullptr ? title : u"", flags);
}

void KeepWindowOnTop(int number) {
  if (Backend* backend = StartedBackend()) backend->KeepWindowOnTop(number);
}

int PollWindowEvent() {
  Backend* backend = StartedBackend();
  return backend != nullptr ? backend->PollWindowEvent() : kNoEvent;
}

void CloseWindow(int number) {
  Backend* backend = StartedBackend();
  if (backend == nullptr) return;
  Layer& layer = CurrentLayer();
  // The screen lives in its window and goes with it.
  if (layer.screenOpen && !layer.fullScreen && layer.screenWindow == number) ReleaseScreen(layer);
  backend->CloseWindow(number);
}

void HidePointer() {
  if (Backend* backend = StartedBackend()) backend->HidePointer();
}

}  // namespace platform
