// The nine message lines that scroll across the menu screen.
#pragma once

#include <string_view>

#include "picture.h"

namespace artwork {

// Message line 1 to 9.
IndexedPicture MessageLine(int line);

// The text that line carries.
std::string_view MessageText(int line);

}  // namespace artwork
