// A tune as its readable source describes it: instruments, drums, samples, patterns and songs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tunes {

struct Instrument {
  std::string name;
  std::vector<uint8_t> volumes;     // 0..15, 16 = hardware envelope; the last step holds
  std::vector<int8_t> arpeggio{0};  // semitone offsets, repeated
  uint8_t vibratoDelay = 0, vibratoDepth = 0, vibratoSpeed = 0;
  bool tone = true;
  bool noise = false;
  uint8_t noisePeriod = 0;
};

struct DrumStep {
  uint8_t volume = 0;       // 16 = hardware envelope
  uint8_t noisePeriod = 0;  // 0: no noise
  uint16_t tonePeriod = 0;  // 0: no tone
};

struct Drum {
  std::string name;
  bool restartsEnvelope = false;
  uint8_t envelopeShape = 0;
  uint16_t envelopePeriod = 0;
  std::vector<DrumStep> steps;
};

struct Sample {
  std::string name;
  std::string kind;  // the synthesiser preset that makes it
};

// Pattern bytes exactly as the replay reads them.
struct Pattern {
  std::string name;
  std::vector<uint8_t> bytes;
  int rows = 0;
};

struct OrderEntry {
  int pattern = 0;
  int transpose = 0;
};

struct Song {
  int number = 0;
  int speed = 6;
  std::vector<OrderEntry> voices[3];
  int loopEntry[3] = {0, 0, 0};
};

struct Score {
  std::vector<Instrument> instruments;
  std::vector<Drum> drums;
  std::vector<Sample> samples;
  std::vector<Pattern> patterns;
  std::vector<Song> songs;  // in sub-tune order
};

}  // namespace tunes
