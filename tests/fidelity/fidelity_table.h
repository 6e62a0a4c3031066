// The table of the fidelity set: for each tune, the state it is expected in against its
// reference trace and, for each that does not match, why.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/fidelity/trace_compare.h"

namespace fidelity {

// matches: same >= 0.99 and levels >= 0.95; silent: nothing heard here while the reference
// plays; differs: anything else.
enum class State { kMatches, kDiffers, kSilent };

const char* StateName(State state);
std::optional<State> ParseState(const std::string& name);

struct TableEntry {
  std::string file;  // in the set's folder
  State state = State::kDiffers;
  TraceScore score;    // when the table was written, for the reader
  std::string reason;  // empty for tunes that match
};

// nullopt, with a one-line reason in `error`, when the file cannot be read or a row is malformed.
std::optional<std::vector<TableEntry>> ReadTable(const std::string& path, std::string& error);
bool WriteTable(const std::string& path, const std::vector<TableEntry>& entries);

// The tunes that the set's index.tsv lists, in its order; empty when the set is absent.
std::vector<std::string> SetTunes(const std::string& setDir);

}  // namespace fidelity
