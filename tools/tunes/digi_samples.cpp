#include "digi_samples.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tunes {
namespace {

// A fixed noise source, so the samples (and the tune file) come out the same every build.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

struct Voice {
  double seconds;
  double startHz, endHz;  // tone sweep, exponential
  double toneDecay;       // per second
  double noiseMix;        // 0 tone only, 1 noise only
  double noiseDecay;
  double bursts;  // clap: number of noise bursts at the start
};

Voice VoiceOf(const std::string& kind) {
  if (kind == "kick") return {0.30, 160, 42, 9, 0.08, 60, 0};
  if (kind == "snare") return {0.28, 220, 170, 18, 0.75, 12, 0};
  if (kind == "hat") return {0.09, 0, 0, 0, 1.0, 45, 0};
  if (kind == "clap") return {0.30, 0, 0, 0, 1.0, 14, 3};
  if (kind == "tom") return {0.40, 180, 90, 8, 0.15, 30, 0};
  if (kind == "crash") return {1.60, 0, 0, 0, 1.0, 2.4, 0};
  throw std::runtime_error("unknown sample kind: " + kind);
}

std::vector<uint8_t> Render(Voice v, uint32_t seed, size_t length) {
  Noise noise(seed);
  size_t natural = static_cast<size_t>(v.seconds * kSampleRateHz);
  size_t n = length ? length : natural;
  double stretch = static_cast<double>(natural) / static_cast<double>(n);
  v.seconds /= stretch;
  v.toneDecay *= stretch;
  v.noiseDecay *= stretch;
  std::vector<uint8_t> out(n);
  double phase = 0, lowpass = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kSampleRateHz;
    double hz = v.startHz * std::pow(v.endHz / std::max(v.startHz, 1.0), t / v.seconds);
    phase += 2 * M_PI * hz / kSampleRateHz;
    double toneEnv = (1 - v.noiseMix) * std::exp(-v.toneDecay * t);
    double noiseEnv = v.noiseMix * std::exp(-v.noiseDecay * t);
    if (v.bursts > 0 && t < 0.03) noiseEnv *= 0.5 + 0.5 * std::cos(2 * M_PI * v.bursts * t / 0.03);
    lowpass += 0.6 * (noise.Next() - lowpass);
    double fade = std::min(1.0, (n - i) / 64.0);
    // The volume register cannot go below silence, so the wave rides on its own envelope: the
    // sound decays to volume 0 rather than to a middle level, and no click ends it.
    double envelope = (toneEnv + noiseEnv) * fade;
    double wave = toneEnv * std::sin(phase) + noiseEnv * std::clamp(lowpass * 1.7, -1.0, 1.0);
    double level = 0.5 * (envelope + wave * fade);
    out[i] = static_cast<uint8_t>(std::clamp(255.0 * level, 0.0, 255.0));
  }
  return out;
}

}  // namespace

std::vector<uint8_t> SynthesiseSample(const std::string& kind, size_t length) {
  uint32_t seed = 0x9E3779B9u;
  for (char c : kind) seed = seed * 31 + static_cast<uint8_t>(c);
  return Render(VoiceOf(kind), seed, length);
}

std::vector<uint8_t> SampleVolumeSteps() {
  // YM volume steps are about 3 dB apart, volume 0 being silence.
  std::vector<double> level(16);
  for (int v = 1; v < 16; ++v) level[v] = std::pow(2.0, (v - 15) / 2.0);
  std::vector<uint8_t> steps(256);
  for (int s = 0; s < 256; ++s) {
    double want = s / 255.0;
    int best = 0;
    for (int v = 1; v < 16; ++v)
      if (std::abs(level[v] - want) < std::abs(level[best] - want)) best = v;
    steps[s] = static_cast<uint8_t>(best);
  }
  return steps;
}

}  // namespace tunes
