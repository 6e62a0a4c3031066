// audio_compare CAPTURE.raw [REFERENCE.raw]: 44,100 Hz s16le stereo. Finds the sound in the
// capture and reports dropouts: 20 ms or more of digital silence inside it, where a reference,
// when given, is audible (a tune may fall silent itself). Given a reference, it also aligns the
// two loudness envelopes and reports how closely they follow each other. Exits 1 on a dropout
// or a correlation under 0.8.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace {

constexpr size_t kWindow = 441;   // 10 ms
constexpr double kAudible = 100;  // RMS of a window that holds sound, about -50 dBFS
constexpr size_t kDropoutFrames = 882;
constexpr int kMaxLag = 500;  // windows: the capture may begin up to 5 s into the tune

std::vector<int16_t> ReadRaw(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                      static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  }
  return samples;
}

std::vector<double> Envelope(const std::vector<int16_t>& stereo) {
  std::vector<double> rms;
  for (size_t frame = 0; frame + kWindow <= stereo.size() / 2; frame += kWindow) {
    double sum = 0;
    for (size_t i = frame; i < frame + kWindow; ++i) {
      const double mono = (stereo[2 * i] + stereo[2 * i + 1]) / 2.0;
      sum += mono * mono;
    }
    rms.push_back(std::sqrt(sum / kWindow));
  }
  return rms;
}

size_t SoundStart(const std::vector<double>& envelope) {
  size_t w = 0;
  while (w < envelope.size() && envelope[w] < kAudible) ++w;
  return w;
}

size_t SoundEnd(const std::vector<double>& envelope) {
  size_t w = envelope.size();
  while (w > 0 && envelope[w - 1] < kAudible) --w;
  return w;
}

// Runs of exact zeros, both channels, between two frames, that `counts` accepts by their last
// frame.
int Dropouts(const std::vector<int16_t>& stereo, size_t fromFrame, size_t toFrame,
             const std::function<bool(size_t)>& counts) {
  int dropouts = 0;
  size_t run = 0;
  for (size_t i = fromFrame; i < toFrame; ++i) {
    run = stereo[2 * i] == 0 && stereo[2 * i + 1] == 0 ? run + 1 : 0;
    if (run == kDropoutFrames && counts(i)) ++dropouts;
  }
  return dropouts;
}

double Correlation(const std::vector<double>& a, size_t aFrom, const std::vector<double>& b,
                   size_t bFrom, size_t n) {
  double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  for (size_t i = 0; i < n; ++i) {
    const double x = a[aFrom + i], y = b[bFrom + i];
    sa += x, sb += y, saa += x * x, sbb += y * y, sab += x * y;
  }
  const double cov = sab - sa * sb / n, va = saa - sa * sa / n, vb = sbb - sb * sb / n;
  return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0;
}

// The best correlation of the capture's sound, [capStart, capEnd), against the reference from its
// start moved by up to kMaxLag windows either way.
double BestCorrelation(const std::vector<double>& cap, size_t capStart, size_t capEnd,
                       const std::vector<double>& ref, size_t refStart, int& bestLag) {
  double best = -1;
  for (int lag = -kMaxLag; lag <= kMaxLag; ++lag) {
    const long from = static_cast<long>(refStart) + lag;
    if (from < 0 || static_cast<size_t>(from) >= ref.size()) continue;
    const size_t f = static_cast<size_t>(from);
    const size_t n = std::min(capEnd - capStart, ref.size() - f);
    if (n < 100) continue;
    const double c = Correlation(cap, capStart, ref, f, n);
    if (c > best) {
      best = c;
      bestLag = lag;
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: audio_compare CAPTURE.raw [REFERENCE.raw]\n");
    return 2;
  }
  const std::vector<int16_t> capture = ReadRaw(argv[1]);
  const std::vector<double> capEnvelope = Envelope(capture);
  const size_t start = SoundStart(capEnvelope);
  const size_t end = SoundEnd(capEnvelope);
  if (start >= end) {
    std::printf("sound_seconds=0\n");
    return 1;
  }
  std::printf("sound_start_seconds=%.2f\nsound_seconds=%.2f\n", start / 100.0,
              (end - start) / 100.0);
  std::function<bool(size_t)> counts = [](size_t) { return true; };
  bool ok = true;
  std::vector<double> refEnvelope;
  if (argc == 3) {
    refEnvelope = Envelope(ReadRaw(argv[2]));
    const size_t refStart = SoundStart(refEnvelope);
    int lag = 0;
    const double c = BestCorrelation(capEnvelope, start, end, refEnvelope, refStart, lag);
    std::printf("envelope_correlation=%.3f\nlag_ms=%d\n", c, lag * 10);
    ok = c >= 0.8;
    counts = [&, refStart, lag](size_t frame) {
      const long w = static_cast<long>(refStart) + lag + static_cast<long>(frame / kWindow) -
                     static_cast<long>(start);
      return w >= 0 && static_cast<size_t>(w) < refEnvelope.size() &&
             refEnvelope[static_cast<size_t>(w)] >= kAudible;
    };
  }
  const int dropouts = Dropouts(capture, start * kWindow, end * kWindow, counts);
  std::printf("dropouts=%d\n", dropouts);
  ok = ok && dropouts == 0;
  return ok ? 0 : 1;
}
