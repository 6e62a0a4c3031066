#include "engine/player/tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace test_support {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

std::vector<uint8_t> TestTune(const std::string& name) {
  return ReadBytes(std::string(TORVEX_TEST_TUNES) + "/" + name + ".sndh");
}

void SetParameters(std::vector<uint8_t>& tune, std::initializer_list<uint16_t> words) {
  const std::string marker = "PARM";
  auto at = std::search(tune.begin(), tune.end(), marker.begin(), marker.end());
  ASSERT_NE(at, tune.end()) << "no PARM block";
  size_t offset = size_t(at - tune.begin()) + marker.size();
  for (uint16_t w : words) {
    ASSERT_LE(offset + 2, tune.size());
    tune[offset++] = uint8_t(w >> 8);
    tune[offset++] = uint8_t(w);
  }
}

std::vector<std::string> CorpusTunes() {
  std::vector<std::string> files;
  const std::filesystem::path dir = std::filesystem::path(TORVEX_CORPUS_DIR) / "sndh";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (entry.path().extension() == ".sndh") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<int16_t> Render(engine::Player& player, double seconds) {
  std::vector<int16_t> out(2 * size_t(std::lround(seconds * 44100)));
  player.Render(out.data(), out.size() / 2);
  return out;
}

namespace {

std::vector<double> Left(const Audio& audio) {
  std::vector<double> left;
  const size_t first = size_t(audio.skipSeconds * audio.rate) * 2;
  for (size_t i = first; i + 1 < audio.stereo.size(); i += 2) left.push_back(audio.stereo[i]);
  return left;
}

}  // namespace

double ToneHz(const Audio& audio) {
  const std::vector<double> x = Left(audio);
  if (x.empty()) return 0;
  double mean = 0;
  for (double v : x) mean += v;
  mean /= double(x.size());
  const auto [low, high] = std::minmax_element(x.begin(), x.end());
  const double hysteresis = 0.1 * (*high - *low);
  double first = -1, last = -1;
  int crossings = 0;
  bool armed = false;
  for (size_t i = 1; i < x.size(); ++i) {
    const double a = x[i - 1] - mean, b = x[i] - mean;
    if (b < -hysteresis) armed = true;
    if (armed && a < 0 && b >= 0) {
      const double t = double(i - 1) + a / (a - b);  // linear interpolation of the crossing
      if (first < 0) first = t;
      last = t;
      ++crossings;
      armed = false;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * double(audio.rate) / (last - first);
}

double RmsDbfs(const Audio& audio) {
  const std::vector<double> x = Left(audio);
  double energy = 0;
  for (double v : x) energy += v * v;
  const double rms = x.empty() ? 0 : std::sqrt(energy / double(x.size()));
  return rms > 0 ? 20 * std::log10(rms / 32768) : -200;
}

double PeakToPeak(const Audio& audio) {
  const std::vector<double> x = Left(audio);
  if (x.empty()) return 0;
  const auto [low, high] = std::minmax_element(x.begin(), x.end());
  return (*high - *low) / 32768;
}

}  // namespace test_support
