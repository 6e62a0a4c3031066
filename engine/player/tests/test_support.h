// What the player's tests share: the tunes built from tunes/, the corpus, rendering, and
// measurements taken from the rendered audio.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/player/player.h"

namespace test_support {

std::vector<uint8_t> ReadBytes(const std::string& path);
// A tune assembled from tunes/ (name without ".sndh").
std::vector<uint8_t> TestTune(const std::string& name);
// Writes big-endian words after the tune's "PARM" marker.
void SetParameters(std::vector<uint8_t>& tune, std::initializer_list<uint16_t> words);
// The .sndh files of the corpus, sorted; empty when the corpus is absent.
std::vector<std::string> CorpusTunes();

std::vector<int16_t> Render(engine::Player& player, double seconds);

// Measurements on the left channel of interleaved stereo, from `skipSeconds` on.
struct Audio {
  const std::vector<int16_t>& stereo;
  int rate;
  double skipSeconds = 0;
};
// The fundamental of a periodic signal from its rising zero crossings, in Hz; 0 when none.
double ToneHz(const Audio& audio);
double RmsDbfs(const Audio& audio);
// The difference between the highest and lowest sample, in full-scale units (0..2).
double PeakToPeak(const Audio& audio);

}  // namespace test_support
