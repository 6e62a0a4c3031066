// The one double-buffered screen: opening, clearing, flipping and closing it.
#include "platform/core/draw.h"
#include "platform/core/pixel.h"
#include "platform/layer.h"
#include "platform/platform.h"

namespace platform {
namespace {

int Opened(Layer& layer, int w, int h, bool fullScreen, int window) {
  layer.screenOpen = true;
  layer.fullScreen = fullScreen;
  layer.screenWindow = window;
  layer.backBuffer = Surface(w, h);
  return 1;
}

}  // namespace

int OpenWindowedScreen(int window, int x, int y, int w, int h) {
  Backend* backend = StartedBackend();
  if (backend == nullptr || !ValidSurfaceSize(w, h)) return 0;
  Layer& layer = CurrentLayer();
  ReleaseScreen(layer);
  if (!backend->OpenWindowedScreen(window, x, y, w, h)) return 0;
  return Opened(layer, w, h, false, window);
}

int ExamineDesktops() {
  Backend* backend = StartedBackend();
  return backend != nullptr ? backend->DesktopCount() : 0;
}

int DesktopDepth(int desktop) {
  Backend* backend = StartedBackend();
  return backend != nullptr ? backend->DesktopDepth(desktop) : 0;
}

int OpenFullScreen(int w, int h, int depth, const char16_t* title) {
  Backend* backend = StartedBackend();
  if (backend == nullptr || !ValidSurfaceSize(w, h)) return 0;
  Layer& layer = CurrentLayer();
  ReleaseScreen(layer);
  if (!backend->OpenFullScreen(w, h, depth, title != nullptr ? title : u"")) return 0;
  return Opened(layer, w, h, true, 0);
}

void SetFrameRate(int fps) {
  if (Backend* backend = StartedBackend()) backend->SetFrameRate(fps);
}

void ClearScreen(Colour colour) {
  Layer& layer = CurrentLayer();
  if (layer.screenOpen) FillAll(layer.backBuffer, PixelFromColour(colour));
}

void FlipBuffers() {
  Layer& layer = CurrentLayer();
  if (layer.screenOpen && layer.backend != nullptr) layer.backend->Present(layer.backBuffer);
}

void CloseScreen() {
  ReleaseScreen(CurrentLayer());
}

}  // namespace platform
