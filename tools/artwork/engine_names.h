// The engine export names the music front looks up, as one block of zero-terminated strings.
#pragma once

#include <cstdint>
#include <vector>

namespace artwork {

std::vector<uint8_t> EngineNames();

}  // namespace artwork
