// The keyboard, polled as a whole, and the system's asynchronous Escape state.
#include "platform/layer.h"
#include "platform/platform.h"

namespace platform {

void PollKeyboard() {
  Layer& layer = CurrentLayer();
  Backend* backend = StartedBackend();
  if (backend == nullptr || !layer.keyboardReady) return;
  bool down[256] = {};
  backend->ReadKeys(down);
  std::copy(std::begin(down), std::end(down), layer.keys.begin());
}

bool KeyDown(int scanCode) {
  const Layer& layer = CurrentLayer();
  return scanCode >= 0 && scanCode < static_cast<int>(layer.keys.size()) && layer.keys[scanCode];
}

int16_t AsyncEscapeState() {
  Backend* backend = StartedBackend();
  return backend != nullptr ? backend->AsyncEscapeState() : 0;
}

}  // namespace platform
