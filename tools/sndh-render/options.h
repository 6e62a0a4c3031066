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
};

constexpr double kDefaultSeconds = 60;
constexpr const char* kUsage =
    "usage: sndh-render FILE [--subtune N] [--seconds S] [--rate HZ] [--wav OUT.wav] "
    "[--trace OUT.tsv] [--info]";

// nullopt, with a one-line reason in `error`, for arguments that do not fit the usage.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);

}  // namespace sndh_render
