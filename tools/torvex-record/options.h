// The command line of torvex-record.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct KeyPress {
  int scanCode;
  int flip;  // the key reads as down at the poll after this flip
};

struct RecordOptions {
  std::string outDir;
  int frames = 600;
  int pngEvery = 0;  // 0: only the last flip
  std::vector<KeyPress> presses;
  int refreshHz = 60;
};

constexpr char kUsage[] =
    "usage: torvex-record --out DIR [--frames N] [--png-every K] [--press KEY@FLIP]... "
    "[--refresh HZ]   (KEY: F1, F2 or ESC)";

// The options, or nothing with `error` set to one line that says what is wrong.
std::optional<RecordOptions> ParseRecordOptions(const std::vector<std::string>& args,
                                                std::string& error);
