// A two-sub-tune SNDH file small enough to write by hand. Its init sets the YM-2149 and its play
// routine does nothing, so the levels hold still: voice A amplitude 12 (sub-tune 2: 7), voice B
// under envelope control, voice C amplitude 5, and the mixer switches every tone and noise off.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> TinySndh();
