#include "tests/fidelity/fidelity_table.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace fidelity {
namespace {

constexpr const char* kHeading =
    "# Every tune of the fidelity set against its reference trace (20 s of sub-tune 1).\n"
    "# state: matches (same >= 0.99, levels >= 0.95), differs, or silent (nothing heard here\n"
    "# while the reference plays). same and levels are the scores when the table was written.\n"
    "# Regenerate the states with tests/fidelity/update-table; keep the reasons up to date.\n"
    "file\tstate\tsame\tlevels\treason\n";

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

}  // namespace

const char* StateName(State state) {
  switch (state) {
    case State::kMatches:
      return "matches";
    case State::kSilent:
      return "silent";
    case State::kDiffers:
      break;
  }
  return "differs";
}

std::optional<State> ParseState(const std::string& name) {
  for (State s : {State::kMatches, State::kDiffers, State::kSilent}) {
    if (name == StateName(s)) return s;
  }
  return std::nullopt;
}

std::optional<std::vector<TableEntry>> ReadTable(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::vector<TableEntry> entries;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty() || line[0] == '#' || line.rfind("file\t", 0) == 0) continue;
    const std::vector<std::string> f = SplitTabs(line);
    const std::optional<State> state = f.size() >= 4 ? ParseState(f[1]) : std::nullopt;
    if (!state) {
      error = path + ":" + std::to_string(number) + ": expected file, state, same, levels, reason";
      return std::nullopt;
    }
    TableEntry entry{f[0], *state, {}, f.size() > 4 ? f[4] : ""};
    entry.score.same = std::atof(f[2].c_str());
    entry.score.levels = std::atof(f[3].c_str());
    entries.push_back(entry);
  }
  return entries;
}

bool WriteTable(const std::string& path, const std::vector<TableEntry>& entries) {
  std::ofstream out(path, std::ios::trunc);
  out << kHeading;
  for (const TableEntry& e : entries) {
    char scores[32];
    std::snprintf(scores, sizeof scores, "%.4f\t%.4f", e.score.same, e.score.levels);
    out << e.file << '\t' << StateName(e.state) << '\t' << scores << '\t' << e.reason << '\n';
  }
  out.close();
  return !out.fail();
}

std::vector<std::string> SetTunes(const std::string& setDir) {
  std::vector<std::string> files;
  std::ifstream in(setDir + "/index.tsv");
  std::string line;
  std::getline(in, line);  // the heading
  while (std::getline(in, line)) {
    const std::vector<std::string> f = SplitTabs(line);
    if (!f.empty() && !f[0].empty()) files.push_back(f[0]);
  }
  return files;
}

}  // namespace fidelity
