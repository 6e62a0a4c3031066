#include "platform/win32/keyboard.h"

namespace platform::win32 {

Keyboard::Keyboard() {
  for (UINT scan = 1; scan < virtualKey_.size(); ++scan) {
    const UINT key = MapVirtualKeyW(scan, MAPVK_VSC_TO_VK);
    // Escape is read on its own from the asynchronous state, whose "pressed since the last query"
    // bit a read here would clear: a quick tap between two frames would be lost.
    virtualKey_[scan] = key == VK_ESCAPE ? 0 : static_cast<uint8_t>(key);
  }
}

void Keyboard::Read(bool down[256], bool active) const {
  for (size_t scan = 0; scan < virtualKey_.size(); ++scan) {
    // The high bit is the key's state now; the low bit ("pressed since the last call") is not used.
    down[scan] = active && virtualKey_[scan] != 0 && (GetAsyncKeyState(virtualKey_[scan]) & 0x8000);
  }
}

}  // namespace platform::win32
