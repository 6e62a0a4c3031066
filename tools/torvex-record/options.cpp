#include "tools/torvex-record/options.h"

#include <charconv>
#include <climits>
#include <utility>

#include "platform/platform.h"

namespace {

// A whole decimal number in [low, high], nothing else.
std::optional<int> Number(const std::string& text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, failure] = std::from_chars(text.data(), end, value);
  if (text.empty() || failure != std::errc() || at != end || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> ScanCode(const std::string& key) {
  if (key == "F1") return platform::kKeyF1;
  if (key == "F2") return platform::kKeyF2;
  if (key == "ESC") return platform::kKeyEscape;
  return std::nullopt;
}

std::optional<KeyPress> Press(const std::string& text) {
  const size_t at = text.find('@');
  if (at == std::string::npos) return std::nullopt;
  std::optional<int> scanCode = ScanCode(text.substr(0, at));
  std::optional<int> flip = Number(text.substr(at + 1), 1, INT_MAX);
  if (!scanCode || !flip) return std::nullopt;
  return KeyPress{*scanCode, *flip};
}

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

struct NumberOption {
  const char* name;
  int RecordOptions::*field;
  int low;
  int high;
};
constexpr NumberOption kNumberOptions[] = {{"--frames", &RecordOptions::frames, 1, INT_MAX},
                                           {"--png-every", &RecordOptions::pngEvery, 0, INT_MAX},
                                           {"--refresh", &RecordOptions::refreshHz, 1, 1000}};

// Applies one option with its value; false with `error` set when either is wrong.
bool Apply(RecordOptions& options, const std::string& name, const std::string& value,
           std::string& error) {
  if (name == "--out") {
    if (value.empty()) return Fail(error, "--out needs a directory");
    options.outDir = value;
    return true;
  }
  if (name == "--press") {
    std::optional<KeyPress> press = Press(value);
    if (!press) {
      return Fail(error,
                  "--press wants KEY@FLIP (KEY F1, F2 or ESC, FLIP from 1), not '" + value + "'");
    }
    options.presses.push_back(*press);
    return true;
  }
  for (const NumberOption& option : kNumberOptions) {
    if (name != option.name) continue;
    std::optional<int> number = Number(value, option.low, option.high);
    if (!number) {
      return Fail(error, name + " wants a whole number from " + std::to_string(option.low) +
                             ", not '" + value + "'");
    }
    options.*option.field = *number;
    return true;
  }
  return Fail(error, "unknown option '" + name + "'");
}

}  // namespace

std::optional<RecordOptions> ParseRecordOptions(const std::vector<std::string>& args,
                                                std::string& error) {
  RecordOptions options;
  for (size_t i = 0; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) {
      error = args[i].rfind("--", 0) == 0 ? args[i] + " needs a value"
                                          : "unknown argument '" + args[i] + "'";
      return std::nullopt;
    }
    if (!Apply(options, args[i], args[i + 1], error)) return std::nullopt;
  }
  if (options.outDir.empty()) {
    error = "--out DIR is required";
    return std::nullopt;
  }
  return options;
}
