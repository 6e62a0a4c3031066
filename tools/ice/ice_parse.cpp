#include "tools/ice/ice_parse.h"

#include <algorithm>
#include <deque>
#include <limits>

#include "engine/sndh/ice_codes.h"
#include "tools/ice/ice_matches.h"

namespace ice_pack {
namespace {

namespace codes = engine::ice;

constexpr uint32_t kInfinite = std::numeric_limits<uint32_t>::max() / 2;
// A match this long is taken without weighing the positions inside it: long runs of equal
// bytes would otherwise cost a full relaxation at every one of them.
constexpr uint32_t kTakeWhole = 256;

struct RunBand {
  uint32_t shortest, longest, bits;
};
// Literal run lengths grouped by the bits their length code costs.
constexpr RunBand kRunBands[] = {{1, 1, 1},  {2, 4, 3},     {5, 7, 5},
                                 {8, 14, 8}, {15, 269, 16}, {270, codes::kMaxRun, 31}};

// Smallest value of cost[j] - 8j over a sliding range of j, for one band of run lengths.
class WindowMinimum {
 public:
  void Push(uint32_t j, int64_t value) {
    while (!q_.empty() && q_.back().second >= value) q_.pop_back();
    q_.emplace_back(j, value);
  }
  void DropBefore(int64_t j) {
    while (!q_.empty() && static_cast<int64_t>(q_.front().first) < j) q_.pop_front();
  }
  bool Empty() const { return q_.empty(); }
  const std::pair<uint32_t, int64_t>& Front() const { return q_.front(); }

 private:
  std::deque<std::pair<uint32_t, int64_t>> q_;
};

// Two states per position: `boundary` (the next bit read says whether literals follow) and
// `afterRun` (literals just ended, a match or the end comes next).
struct Step {
  uint32_t boundary = kInfinite, afterRun = kInfinite;
  uint32_t matchLength = 0, matchDistance = 0;  // how `boundary` was reached
  bool matchFromRun = false;
  uint32_t runLength = 0;  // how `afterRun` was reached
};

// Bits a match costs: its length code, then its distance code.
uint32_t MatchBits(uint32_t length, uint32_t distance) {
  const uint32_t lengthBits = length == 2   ? 1
                              : length == 3 ? 2
                              : length <= 5 ? 4
                              : length <= 9 ? 6
                                            : 14;
  if (length == 2) return lengthBits + (distance <= codes::kShortNear ? 7 : 10);
  if (distance == 1) return lengthBits + 7;
  const uint32_t gap = distance - length;
  return lengthBits + (gap <= 30 ? 7 : gap <= 286 ? 9 : 14);
}

// The shortest length a match's distance can code: the gap field reaches only so far back.
uint32_t Shortest(const Match& m) {
  if (m.length == 2) return 2;
  if (m.distance == 1 || m.distance <= codes::kMaxGap + 3) return 3;
  return m.distance - codes::kMaxGap;
}

void RelaxMatches(std::vector<Step>& steps, size_t pos, const std::vector<Match>& matches) {
  const Step& here = steps[pos];
  const uint32_t viaBoundary = here.boundary == kInfinite ? kInfinite : here.boundary + 1;
  const uint32_t start = std::min(viaBoundary, here.afterRun);
  if (start == kInfinite) return;
  const bool fromRun = here.afterRun < viaBoundary;
  uint32_t done = 1;
  for (const Match& m : matches) {
    uint32_t from = std::max(done + 1, Shortest(m));
    if (m.length >= kTakeWhole) from = m.length;
    for (uint32_t len = from; len <= m.length; ++len) {
      Step& there = steps[pos + len];
      const uint32_t cost = start + MatchBits(len, m.distance);
      if (cost < there.boundary) {
        there.boundary = cost;
        there.matchLength = len;
        there.matchDistance = m.distance;
        there.matchFromRun = fromRun;
      }
    }
    done = std::max(done, m.length);
  }
}

void RelaxRun(std::vector<Step>& steps, size_t pos, WindowMinimum (&bands)[6]) {
  for (int b = 0; b < 6; ++b) {
    const RunBand& band = kRunBands[b];
    if (pos >= band.shortest && steps[pos - band.shortest].boundary != kInfinite) {
      const uint32_t j = static_cast<uint32_t>(pos - band.shortest);
      bands[b].Push(j, int64_t{steps[j].boundary} - 8 * int64_t{j});
    }
    bands[b].DropBefore(static_cast<int64_t>(pos) - band.longest);
    if (bands[b].Empty()) continue;
    const auto [j, value] = bands[b].Front();
    const int64_t cost = value + 8 * static_cast<int64_t>(pos) + 1 + band.bits;
    if (cost < steps[pos].afterRun) {
      steps[pos].afterRun = static_cast<uint32_t>(cost);
      steps[pos].runLength = static_cast<uint32_t>(pos - j);
    }
  }
}

std::vector<Token> TraceBack(const std::vector<Step>& steps, bool endAfterRun) {
  std::vector<Token> tokens;
  size_t pos = steps.size() - 1;
  bool inRun = endAfterRun;
  while (pos > 0) {
    const Step& s = steps[pos];
    if (inRun) {
      tokens.push_back({true, s.runLength, 0});
      pos -= s.runLength;
      inRun = false;
    } else {
      tokens.push_back({false, s.matchLength, s.matchDistance});
      inRun = s.matchFromRun;
      pos -= s.matchLength;
    }
  }
  std::reverse(tokens.begin(), tokens.end());
  return tokens;
}

}  // namespace

std::optional<std::vector<Token>> CheapestParse(const std::vector<uint8_t>& reversed) {
  const size_t n = reversed.size();
  std::vector<Step> steps(n + 1);
  steps[0].boundary = 0;
  MatchFinder finder(reversed);
  WindowMinimum bands[6];
  std::vector<Match> matches;
  for (size_t pos = 0; pos <= n; ++pos) {
    if (pos > 0) RelaxRun(steps, pos, bands);
    if (pos == n) break;
    finder.Find(pos, matches);
    RelaxMatches(steps, pos, matches);
  }
  const Step& end = steps[n];
  const uint32_t viaBoundary = end.boundary == kInfinite ? kInfinite : end.boundary + 1;
  if (std::min(viaBoundary, end.afterRun) == kInfinite) return std::nullopt;
  return TraceBack(steps, end.afterRun < viaBoundary);
}

}  // namespace ice_pack
