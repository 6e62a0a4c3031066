// The two tunes of the intro, each with its fixed header and exact size.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tunes {

constexpr size_t kMainTuneBytes = 32'696;
constexpr size_t kRequesterTuneBytes = 120'550;       // unpacked
constexpr size_t kRequesterTunePackedBytes = 20'728;  // ICE, header included

std::vector<uint8_t> BuildMainTune(const std::vector<uint8_t>& code, const std::string& score);
using Packer = std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)>;

// The packed file. The score's last sample is the tail whose length is chosen so that the packed
// file comes out at exactly its size; zeros fill the unpacked image after the samples.
std::vector<uint8_t> BuildRequesterTune(const std::vector<uint8_t>& code, const std::string& score,
                                        const Packer& pack);

}  // namespace tunes
