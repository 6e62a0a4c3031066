// Choosing the back end, starting the layer and shutting it down.
#include "platform/layer.h"
#include "platform/platform.h"

namespace platform {

void UseBackend(Backend& backend) {
  CurrentLayer().backend = &backend;
}

void StartUp() {
  Layer& layer = CurrentLayer();
  if (layer.started || layer.backend == nullptr) return;
  layer.backend->StartUp();
  layer.started = true;
  layer.spritesMade = 0;
}

bool InitSprites() {
  CurrentLayer().spritesReady = true;
  return true;
}

bool InitKeyboard() {
  CurrentLayer().keyboardReady = true;
  return true;
}

void ShutDown() {
  Layer& layer = CurrentLayer();
  Backend* backend = layer.backend;
  layer.keys.fill(false);
  layer.keyboardReady = false;
  ReleaseScreen(layer);
  layer.spritesReady = false;
  layer.images.clear();
  layer.drawing = DrawingState{};
  if (layer.started && backend != nullptr) backend->ShutDown();
  layer.started = false;
}

}  // namespace platform
