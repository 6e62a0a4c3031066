// One image pixel is one screen pixel: the process declares per-monitor DPI awareness with the
// newest call the system offers, falling back to older ones, and to none.
#pragma once

namespace platform::win32 {

void DeclareDpiAwareness();

}  // namespace platform::win32
