// One tune of the fidelity set rendered as `sndh-render --trace` does and held against its
// reference trace.
#pragma once

#include <string>

#include "tests/fidelity/fidelity_table.h"
#include "tests/fidelity/trace_compare.h"

namespace fidelity {

constexpr double kSeconds = 20;
constexpr int kSubTune = 1;

struct TuneResult {
  State state = State::kSilent;
  TraceScore score;
  double sameLcs = 0;   // see SameByLongestCommonSubsequence
  bool loaded = false;  // the engine loaded the tune (else it counts as silent)
  std::string problem;  // why the tune could not be scored (its files unreadable), else empty
};

// `setDir` holds the tune and ref/NAME.trace. Writes the rendered trace to `tracePath` unless
// it is empty; `withLcs` computes sameLcs too.
TuneResult ScoreTune(const std::string& setDir, const std::string& file,
                     const std::string& tracePath = "", bool withLcs = false);

}  // namespace fidelity
