#include "tests/fidelity/trace_compare.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace fidelity {
namespace {

constexpr int kNoise = 100;  // tags that set the shared parts apart from the voices
constexpr int kEnvelope = 101;
constexpr int kLevelLag = 2;
constexpr double kShortestShare = 0.95;  // a candidate shorter than this share scores nothing

bool ParseHex(const std::string& text, uint8_t& out) {
  size_t used = 0;
  try {
    const unsigned long v = std::stoul(text, &used, 16);
    out = uint8_t(v);
    return used == text.size() && v <= 0xFF;
  } catch (const std::exception&) {
    return false;
  }
}

// Runs of equal neighbours kept once, each state named by a number.
std::vector<int> StateSequence(const std::vector<TraceRow>& rows, size_t n,
                               std::map<std::vector<int>, int>& names) {
  std::vector<int> out;
  for (size_t k = 0; k < n; ++k) {
    const int name = names.emplace(AudibleState(rows[k]), int(names.size())).first->second;
    if (out.empty() || out.back() != name) out.push_back(name);
  }
  return out;
}

struct Block {
  size_t i, j, size;
};

// The longest common block of a[alo, ahi) and b[blo, bhi); of equally long ones, the one that
// starts first in a, then first in b.
Block LongestMatch(const std::vector<int>& a, const std::map<int, std::vector<size_t>>& where,
                   size_t alo, size_t ahi, size_t blo, size_t bhi) {
  Block best{alo, blo, 0};
  std::vector<std::pair<size_t, size_t>> runs, next;  // (j, length of the match ending at j)
  for (size_t i = alo; i < ahi; ++i) {
    next.clear();
    const auto found = where.find(a[i]);
    if (found != where.end()) {
      size_t r = 0;
      for (size_t j : found->second) {
        if (j < blo) continue;
        if (j >= bhi) break;
        while (r < runs.size() && runs[r].first + 1 < j) ++r;
        const size_t k = r < runs.size() && runs[r].first + 1 == j ? runs[r].second + 1 : 1;
        next.emplace_back(j, k);
        if (k > best.size) best = {i + 1 - k, j + 1 - k, k};
      }
    }
    std::swap(runs, next);
  }
  return best;
}

}  // namespace

std::optional<std::vector<TraceRow>> ParseTrace(std::istream& in) {
  std::vector<TraceRow> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t\r") == std::string::npos) {
      continue;
    }
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string field; fields >> field;) f.push_back(field);
    if (f.size() < 21) return std::nullopt;
    TraceRow row;
    for (size_t r = 0; r < 14; ++r) {
      if (!ParseHex(f[2 + r], row.registers[r])) return std::nullopt;
    }
    for (size_t v = 0; v < 3; ++v) {
      if (!ParseHex(f[18 + v], row.peaks[v])) return std::nullopt;
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<int> AudibleState(const TraceRow& row) {
  const auto& r = row.registers;
  std::vector<int> state;
  bool noise = false, envelope = false;
  for (int c = 0; c < 3; ++c) {
    const int volume = r[size_t(8 + c)] & 0x1F;
    if (volume == 0 && row.peaks[size_t(c)] == 0) continue;
    const bool toneOn = !((r[7] >> c) & 1), noiseOn = !((r[7] >> (c + 3)) & 1);
    const int period = toneOn ? r[size_t(2 * c)] | (r[size_t(2 * c + 1)] & 0x0F) << 8 : -1;
    state.insert(state.end(), {c, toneOn, noiseOn, (volume & 0x10) != 0, period});
    noise |= noiseOn;
    envelope |= (volume & 0x10) != 0;
  }
  if (noise) state.insert(state.end(), {kNoise, r[6] & 0x1F});
  if (envelope) state.insert(state.end(), {kEnvelope, r[11], r[12], r[13] & 0x0F});
  return state;
}

double SequenceRatio(const std::vector<int>& a, const std::vector<int>& b) {
  if (a.empty() && b.empty()) return 1.0;
  std::map<int, std::vector<size_t>> where;
  for (size_t j = 0; j < b.size(); ++j) where[b[j]].push_back(j);
  size_t matched = 0;
  std::vector<std::array<size_t, 4>> ranges{{0, a.size(), 0, b.size()}};
  while (!ranges.empty()) {
    const auto [alo, ahi, blo, bhi] = ranges.back();
    ranges.pop_back();
    const Block m = LongestMatch(a, where, alo, ahi, blo, bhi);
    if (m.size == 0) continue;
    matched += m.size;
    if (alo < m.i && blo < m.j) ranges.push_back({alo, m.i, blo, m.j});
    if (m.i + m.size < ahi && m.j + m.size < bhi) {
      ranges.push_back({m.i + m.size, ahi, m.j + m.size, bhi});
    }
  }
  return 2.0 * double(matched) / double(a.size() + b.size());
}

TraceScore CompareTraces(const std::vector<TraceRow>& reference,
                         const std::vector<TraceRow>& candidate) {
  TraceScore score;
  if (reference.empty() || candidate.empty()) return score;
  const size_t n = std::min(reference.size(), candidate.size());
  score.rows = n;
  if (double(n) < kShortestShare * double(reference.size())) return score;
  std::map<std::vector<int>, int> names;
  score.same =
      SequenceRatio(StateSequence(reference, n, names), StateSequence(candidate, n, names));
  size_t levels = 0, inStep = 0;
  for (size_t k = 0; k < n; ++k) {
    for (int d = -kLevelLag; d <= kLevelLag; ++d) {
      const long at = long(k) + d;
      if (at >= 0 && size_t(at) < n && reference[k].peaks == candidate[size_t(at)].peaks) {
        ++levels;
        break;
      }
    }
    if (AudibleState(reference[k]) == AudibleState(candidate[k])) ++inStep;
  }
  score.levels = double(levels) / double(n);
  score.inStep = double(inStep) / double(n);
  return score;
}

double SameByLongestCommonSubsequence(const std::vector<TraceRow>& reference,
                                      const std::vector<TraceRow>& candidate) {
  const size_t n = std::min(reference.size(), candidate.size());
  if (n == 0) return 0;
  std::map<std::vector<int>, int> names;
  const std::vector<int> a = StateSequence(reference, n, names);
  const std::vector<int> b = StateSequence(candidate, n, names);
  std::vector<size_t> previous(b.size() + 1, 0), current(b.size() + 1, 0);
  for (int x : a) {
    for (size_t j = 0; j < b.size(); ++j) {
      current[j + 1] = x == b[j] ? previous[j] + 1 : std::max(previous[j + 1], current[j]);
    }
    std::swap(previous, current);
  }
  return 2.0 * double(previous[b.size()]) / double(a.size() + b.size());
}

}  // namespace fidelity
