// The command line of sndh-render.
#pragma once

#include <optional>
#include <string>

namespace sndh_render {

struct Options {
  std::string file;
  int subTune = 0;     // 0: the tune's default
  double seconds = 0;  // 0: the tune's length from its header, else kDefaultSeconds
  int rate = 44100;
  std::string wavPath;
  std::string tracePath;
  bool info = false;
  std::string cpuTracePath;
  double cpuTraceFromMs = -1;  // from the first play call; negative: from power-on
  int cpuTraceRows = 100000;
};

constexpr double kDefaultSeconds = 60;
constexpr const char* kUsage =
    "usage: sndh-render FILE [--subtune N] [--seconds S] [--rate HZ] [--wav OUT.wav] "
    "[--trace OUT.tsv] [--info] [--cpu-trace OUT [--from-ms T] [--rows N]]";

// nullopt, with a one-line reason in `error`, for arguments that do not fit the usage.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);

}  // namespace sndh_render
