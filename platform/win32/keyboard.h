// Keys by keyboard scan code, seen only while one of the program's windows is active; Escape is
// left to the asynchronous Escape state.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

namespace platform::win32 {

class Keyboard {
 public:
  Keyboard();
  void Read(bool down[256], bool active) const;

 private:
  std::array<uint8_t, 256> virtualKey_{};  // by scan code; 0 where none
};

}  // namespace platform::win32
