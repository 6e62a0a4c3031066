// Reads a tune's readable source into a Score. Errors name the line.
#pragma once

#include <string>

#include "score.h"

namespace tunes {

// Throws std::runtime_error("line N: ...") on anything it does not understand.
Score ParseScore(const std::string& text);

}  // namespace tunes
