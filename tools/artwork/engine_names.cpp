/*
 * Joins the names in a fixed order into one block of 128 bytes.
 */
#include "engine_names.h"

#include <string_view>

namespace artwork {

std::vector<uint8_t> EngineNames() {
  constexpr std::string_view names[] = {"setOSMEVolume",    "getOSMEChannelVU",  "playOSMEMusicMem",
                                        "stopOSMEMusic",    "playOSMEMusicFile", "resumeOSMEMusic",
                                        "getOSMEMusicInfo", "pauseOSMEMusic"};
  std::vector<uint8_t> block;
  for (std::string_view name : names) {
    block.insert(block.end(), name.begin(), name.end());
    block.push_back(0);
  }
  // The names take 120 bytes and their zeros 8, exactly 128; a longer list would be cut off here.
  block.resize(128, 0);
  return block;
}

}  // namespace artwork
