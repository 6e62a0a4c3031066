// The tag header at the start of an SNDH file (format versions 2.1 and 2.2).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SndhHeader {
  std::string title, composer, ripper, converter, year;
  int subTuneCount = 1;          // ##nn (with or without a zero after it)
  int defaultSubTune = 1;        // !#nn
  char timer = 0;                // 'A','B','C','D' for TAnn..TDnn, 'V' for !Vnn, 0 when no tag
  int timerHz = 0;               // the nn of that tag
  std::vector<int> seconds;      // TIME per sub-tune (0 = not given); may be empty
  std::vector<uint32_t> frames;  // FRMS per sub-tune; may be empty
  std::vector<std::string> subTuneNames;  // #!SN / !#SN
  std::vector<std::string> flags;  // per sub-tune FLAG strings (or the file-wide one repeated)
  size_t headerEnd = 0;            // offset after HDNS, or where parsing stopped (old headers)
};

// Never reads past `length`. nullopt when the data does not start as an SNDH (no "SNDH" at 12).
std::optional<SndhHeader> ParseSndhHeader(const uint8_t* data, size_t length);

}  // namespace engine
