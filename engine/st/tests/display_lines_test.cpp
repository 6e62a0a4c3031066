// The display line timetable against the line ends listed one by one over three frames.
#include "engine/st/display_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/st/clocks.h"

namespace engine {
namespace {

std::vector<uint64_t> LineEnds(int frames) {
  std::vector<uint64_t> ends;
  for (uint64_t frame = 0; frame < uint64_t(frames); ++frame) {
    for (uint64_t line = 63; line < 263; ++line)
      ends.push_back(frame * kCyclesPerVbl + line * 512 + 376);
  }
  return ends;
}

TEST(DisplayLines, CountsAndFindsTheEndsOfEveryDisplayedLine) {
  const DisplayLines lines;
  const std::vector<uint64_t> ends = LineEnds(3);
  const uint64_t first = ends.front(), last = ends[199];
  const uint64_t points[] = {0,
                             first - 1,
                             first,
                             first + 1,
                             first + 511,
                             last - 1,
                             last,
                             last + 1,
                             kCyclesPerVbl - 1,
                             kCyclesPerVbl,
                             kCyclesPerVbl + first};
  for (uint64_t from : points) {
    SCOPED_TRACE(from);
    const auto next = std::upper_bound(ends.begin(), ends.end(), from);
    for (uint64_t n = 1; n <= 250; ++n)
      ASSERT_EQ(lines.PulseAfter(from, n), *(next + ptrdiff_t(n) - 1)) << n;
    for (uint64_t to : points) {
      const auto upto = std::upper_bound(ends.begin(), ends.end(), to);
      EXPECT_EQ(lines.PulsesIn(from, to), to > from ? uint64_t(upto - next) : 0) << to;
    }
  }
}

}  // namespace
}  // namespace engine
