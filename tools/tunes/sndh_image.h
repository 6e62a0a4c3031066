// Puts a tune file together: the SNDH header, the replay code, the music data, and padding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tunes {

struct HeaderTags {
  std::vector<std::string> texts;  // each written as it stands with a zero after it ("RIPPName")
  int timeEntries = 0;             // "TIME" with this many zero durations, then a zero byte
};

// Three branches to the code's entry table, "SNDH", the tags, "HDNS"; even length.
std::vector<uint8_t> SndhHeader(const HeaderTags& tags);

// header + code + music, then zeros up to `size`; throws when the content is larger.
std::vector<uint8_t> TuneImage(const std::vector<uint8_t>& header, const std::vector<uint8_t>& code,
                               const std::vector<uint8_t>& music, size_t size);

}  // namespace tunes
