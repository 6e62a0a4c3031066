// SNDH files small enough to write by hand, for the front's and the engine's tests.
#pragma once

#include <cstdint>
#include <vector>

namespace test_support {

// Two sub-tunes. Init sets the YM-2149 and play does nothing, so the levels hold still: voice A
// amplitude 12 (sub-tune 2: 7), voice B under envelope control, voice C amplitude 5, and the
// mixer switches every tone and noise off.
std::vector<uint8_t> TinySndh();

// At 50 Hz, play adds 1 to voice A's amplitude (read back from the chip), modulo 16: the level
// tells the time.
std::vector<uint8_t> CountingSndh();

// Init reads a word from an odd address: the 68000 takes an address error.
std::vector<uint8_t> FaultingSndh();

// Init calls GEMDOS Malloc(4) in an endless loop.
std::vector<uint8_t> MallocLoopSndh();

// Init starts a tone on voice A; each play call asks Malloc for 256 blocks of 4 bytes.
std::vector<uint8_t> MallocEachPlaySndh();

}  // namespace test_support
