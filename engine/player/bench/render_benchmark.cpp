// Seconds of audio rendered per second of CPU at 44,100 Hz stereo: each corpus tune (default
// sub-tune) on its own, the median over the corpus, and tunes written to show one cost each
// (idle_timer: a timer at 614,400 timeouts a second that nobody listens to).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/player/player.h"

namespace {

constexpr double kSeconds = 10;
constexpr size_t kBlock = 882;  // 20 ms

std::vector<std::string> CorpusTunes() {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(TORVEX_CORPUS_DIR) + "/sndh", error)) {
    if (entry.path().extension() == ".sndh") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Times of rendering only (init excluded), in CPU seconds.
double RenderCpuSeconds(const std::vector<uint8_t>& tune) {
  engine::Player player;
  if (player.Load(tune.data(), tune.size(), 0) != engine::kOk) return -1;
  std::vector<int16_t> audio(2 * kBlock);
  const std::clock_t start = std::clock();
  for (size_t done = 0; done < size_t(kSeconds * 44100); done += kBlock) {
    player.Render(audio.data(), kBlock);
  }
  benchmark::DoNotOptimize(audio.data());
  return double(std::clock() - start) / CLOCKS_PER_SEC;
}

void Tune(benchmark::State& state, const std::string& file) {
  const std::vector<uint8_t> tune = Read(file);
  double cpu = 0;
  for (auto _ : state) cpu += RenderCpuSeconds(tune);
  state.counters["x_realtime"] = kSeconds * double(state.iterations()) / cpu;
}

void CorpusMedian(benchmark::State& state) {
  std::vector<std::vector<uint8_t>> tunes;
  for (const std::string& file : CorpusTunes()) tunes.push_back(Read(file));
  if (tunes.empty()) {
    state.SkipWithError("corpus absent");
    return;
  }
  std::vector<double> speeds;
  for (auto _ : state) {
    speeds.clear();
    for (const auto& tune : tunes) {
      const double cpu = RenderCpuSeconds(tune);
      if (cpu > 0) speeds.push_back(kSeconds / cpu);
    }
  }
  std::sort(speeds.begin(), speeds.end());
  state.counters["median_x_realtime"] = speeds.empty() ? 0 : speeds[speeds.size() / 2];
  state.counters["slowest_x_realtime"] = speeds.empty() ? 0 : speeds.front();
  state.counters["tunes"] = double(speeds.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("CorpusMedian", CorpusMedian)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  for (const char* name : {"idle_timer"}) {
    const std::string file = std::string(TORVEX_BENCH_TUNES) + "/" + name + ".sndh";
    benchmark::RegisterBenchmark((std::string("Fixture/") + name).c_str(), Tune, file)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  for (const std::string& file : CorpusTunes()) {
    const std::string name = std::filesystem::path(file).stem().string();
    benchmark::RegisterBenchmark(("Tune/" + name).c_str(), Tune, file)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
