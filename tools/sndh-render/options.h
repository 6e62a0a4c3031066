// The command line of sndh-render.
#pragma once

#include <optional>
#include <string>

namespace sndh_render {

struct Options {
  std::string file;
  int subTune = 0;     // 0: the tune's default
  double seconds = 0;  // 0: the tune's length from its header, else kDefaultSeconds, faded out
  int rate = 44100;
  std::string wavPath;
  std::string tracePath;
  bool info = false;
  std::string cpuTracePath;
  double cpuTraceFromMs = -1;  // from the first play call; negative: from power-on
  int cpuTraceRows = 100000;
  bool json = false;  // --info as JSON
  bool all = false;   // every sub-tune, NAME-NN.wav into outDir
  std::string outDir;
  bool noFade = false;  // a whole-tune render keeps its raw end
};

constexpr double kDefaultSeconds = 180;
constexpr const char* kUsage =
    "usage: sndh-render FILE [--subtune N] [--seconds S] [--rate HZ] [--wav OUT.wav] "
    "[--trace OUT.tsv] [--info [--json]] [--cpu-trace OUT [--from-ms T] [--rows N]] "
    "[--all --out-dir DIR] [--no-fade]";

// nullopt, with a one-line reason in `error`, for arguments that do not fit the usage.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);

}  // namespace sndh_render
