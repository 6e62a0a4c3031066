#include "engine/st/display_lines.h"

#include <algorithm>

#include "engine/st/clocks.h"

namespace engine {
namespace {

constexpr uint64_t kCyclesPerLine = 512;
constexpr uint64_t kDisplayLines = 200;
constexpr uint64_t kFirstEnd = 63 * kCyclesPerLine + 376;  // into the frame

// Line ends at or before `cycle` since cycle 0.
uint64_t EndsUntil(uint64_t cycle) {
  const uint64_t inFrame = cycle % kCyclesPerVbl;
  const uint64_t ends =
      inFrame < kFirstEnd ? 0 : std::min(kDisplayLines, (inFrame - kFirstEnd) / kCyclesPerLine + 1);
  return cycle / kCyclesPerVbl * kDisplayLines + ends;
}

}  // namespace

uint64_t DisplayLines::PulsesIn(uint64_t from, uint64_t to) const {
  return to > from ? EndsUntil(to) - EndsUntil(from) : 0;
}

uint64_t DisplayLines::PulseAfter(uint64_t from, uint64_t n) const {
  const uint64_t index = EndsUntil(from) + n - 1;  // counted from 0 at cycle 0
  return index / kDisplayLines * kCyclesPerVbl + kFirstEnd + index % kDisplayLines * kCyclesPerLine;
}

}  // namespace engine
