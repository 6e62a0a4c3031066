// The rule by which a rendered YM trace is held against a reference trace, counting only what
// can be heard: registers of silent or switched-off voices do not count.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <vector>

namespace fidelity {

struct TraceRow {
  std::array<uint8_t, 14> registers{};  // R0..R13, masked, at the row's end
  std::array<uint8_t, 3> peaks{};       // the highest R8..R10 held in the row
};

// The rows of a trace in the text of `sndh-render --trace`; nullopt when a row does not parse.
std::optional<std::vector<TraceRow>> ParseTrace(std::istream& in);

// What a row lets one hear, as a flat list of numbers: equal lists sound the same.
std::vector<int> AudibleState(const TraceRow& row);

// How alike two sequences are (2 * matched / total length), by the longest-block-first matching
// the scoring script uses, so that both give the same figure.
double SequenceRatio(const std::vector<int>& a, const std::vector<int>& b);

struct TraceScore {
  double same = 0;    // the sequences of audible states, repeats removed, alike
  double levels = 0;  // rows whose highest levels equal the reference's within two rows
  double inStep = 0;  // rows whose audible state equals the reference's in the same row
  size_t rows = 0;    // rows compared

  bool Matches() const { return same >= 0.99 && levels >= 0.95; }
};

TraceScore CompareTraces(const std::vector<TraceRow>& reference,
                         const std::vector<TraceRow>& candidate);

// Not part of the rule, for reading a score: `same` with the longest common subsequence of the
// states in place of the longest-block-first matching, which a tune's repeats can throw off
// (a long repeated passage matched out of place leaves little to match around it).
double SameByLongestCommonSubsequence(const std::vector<TraceRow>& reference,
                                      const std::vector<TraceRow>& candidate);

}  // namespace fidelity
