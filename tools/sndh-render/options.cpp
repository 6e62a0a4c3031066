#include "tools/sndh-render/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace sndh_render {
namespace {

bool ParseInt(const std::string& text, long low, long high, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < low || value > high) return false;
  out = int(value);
  return true;
}

// A finite number in [low, high], or above low only when `lowExcluded`.
bool ParseReal(const std::string& text, double low, bool lowExcluded, double high, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value) || value < low || value > high) return false;
  if (lowExcluded && value == low) return false;
  out = value;
  return true;
}

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
  error.clear();
  Options options;
  bool cpuTraceLimits = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--info" || arg == "--json" || arg == "--all" || arg == "--no-fade") {
      bool& flag = arg == "--info"   ? options.info
                   : arg == "--json" ? options.json
                   : arg == "--all"  ? options.all
                                     : options.noFade;
      flag = true;
      continue;
    }
    const bool takesValue = arg == "--subtune" || arg == "--seconds" || arg == "--rate" ||
                            arg == "--wav" || arg == "--trace" || arg == "--cpu-trace" ||
                            arg == "--from-ms" || arg == "--rows" || arg == "--out-dir";
    if (!takesValue) {
      if (arg.rfind("--", 0) == 0 || !options.file.empty()) {
        error = "unexpected argument '" + arg + "'";
        return std::nullopt;
      }
      options.file = arg;
      continue;
    }
    if (i + 1 >= argc) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    const std::string value = argv[++i];
    cpuTraceLimits |= arg == "--from-ms" || arg == "--rows";
    bool ok = true;
    if (arg == "--subtune") ok = ParseInt(value, 0, 999, options.subTune);
    if (arg == "--seconds") ok = ParseReal(value, 0, true, 24 * 3600, options.seconds);
    if (arg == "--rate") ok = ParseInt(value, 8000, 192000, options.rate);
    if (arg == "--wav") options.wavPath = value;
    if (arg == "--trace") options.tracePath = value;
    if (arg == "--cpu-trace") options.cpuTracePath = value;
    if (arg == "--from-ms") ok = ParseReal(value, 0, false, 24 * 3600e3, options.cpuTraceFromMs);
    if (arg == "--rows") ok = ParseInt(value, 1, 1000000000, options.cpuTraceRows);
    if (arg == "--out-dir") options.outDir = value;
    if (!ok || value.empty()) {
      error = "bad value '" + value + "' for " + arg;
      return std::nullopt;
    }
  }
  if (options.cpuTracePath.empty() && cpuTraceLimits) {
    error = "--from-ms and --rows go with --cpu-trace";
  } else if (options.file.empty()) {
    error = "no input file";
  } else if (options.json && !options.info) {
    error = "--json goes with --info";
  } else if (options.json && (options.all || !options.wavPath.empty() ||
                              !options.tracePath.empty() || !options.cpuTracePath.empty())) {
    error = "--info --json prints the header alone: no --wav, --trace, --cpu-trace or --all";
  } else if (options.all != !options.outDir.empty()) {
    error = "--all and --out-dir go together";
  } else if (options.all && (options.subTune != 0 || !options.wavPath.empty() ||
                             !options.tracePath.empty() || !options.cpuTracePath.empty())) {
    error = "--all renders every sub-tune into --out-dir: no --subtune, --wav or traces";
  }
  if (!error.empty()) return std::nullopt;
  return options;
}

}  // namespace sndh_render
