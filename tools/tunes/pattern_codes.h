// The bytes the replay routine reads; they must match its source (replay.s).
#pragma once

#include <cstdint>

namespace tunes {

constexpr int kNoteCount = 96;  // C-1 to B-8
constexpr int kMaxInstruments = 32;
constexpr uint8_t kSelectInstrument = 0x60;
constexpr uint8_t kRest = 0x80;
constexpr uint8_t kDrum = 0x81;
constexpr uint8_t kTie = 0x82;
constexpr uint8_t kSample = 0x83;
constexpr uint8_t kEndOfPattern = 0xFF;
constexpr uint8_t kEnvelopeVolume = 16;
constexpr uint8_t kHoldVolume = 0xFF;    // ends a volume table
constexpr uint8_t kLoopArpeggio = 0x80;  // ends an arpeggio table

}  // namespace tunes
