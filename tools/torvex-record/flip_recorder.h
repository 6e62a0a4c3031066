// Writes what torvex-record saw: flips.tsv with one row per flip, and PNGs of chosen flips.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/core/surface.h"

class FlipRecorder {
 public:
  // Opens DIR/flips.tsv (making DIR if needed); false with `error` set when it cannot.
  bool Open(const std::string& dir, int pngEvery, std::string& error);
  // One flip: its row, and its PNG when it is a K-th flip.
  bool Record(int flip, const platform::Surface& frame, const std::array<int32_t, 3>& levels,
              std::string& error);
  // The last flip's PNG (unless written already) and the table's end.
  bool Finish(int lastFlip, const platform::Surface& lastFrame, std::string& error);

 private:
  bool WriteFrame(int flip, const platform::Surface& frame, std::string& error);

  std::string dir_;
  std::ofstream table_;
  int pngEvery_ = 0;
  int lastWritten_ = 0;
};

// Which screen a flip showed: the first is the launch window's black frame.
const char* ScreenName(int flip, const platform::Surface& frame);
