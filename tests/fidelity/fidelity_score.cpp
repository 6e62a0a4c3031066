// fidelity-score [--set DIR] [--table FILE] [--jobs N] [--traces DIR] [--write-table] [FILE...]:
// renders the tunes of the fidelity set (all, or the files named), scores each against its
// reference trace, and shows what changed against the table: the counts per state, the tunes
// gained and lost. --write-table writes the states found into the table, keeping the reasons.
// Exits 1 when a tune the table expects to match does not, 2 on bad arguments.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/fidelity/fidelity_table.h"
#include "tests/fidelity/tune_score.h"

namespace fidelity {
namespace {

constexpr const char* kUsage =
    "usage: fidelity-score [--set DIR] [--table FILE] [--jobs N] [--traces DIR] [--write-table] "
    "[FILE...]";
constexpr const char* kUnexplained = "not yet explained";

struct Arguments {
  std::string setDir = std::string(TORVEX_CORPUS_DIR) + "/fidelity";
  std::string table = std::string(TORVEX_SOURCE_DIR) + "/tests/fidelity/expected.tsv";
  std::string traces;
  int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
  bool writeTable = false;
  std::vector<std::string> only;
};

bool Parse(int argc, char** argv, Arguments& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool takesValue =
        arg == "--set" || arg == "--table" || arg == "--jobs" || arg == "--traces";
    if (arg == "--write-table") {
      a.writeTable = true;
    } else if (takesValue && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--set") a.setDir = value;
      if (arg == "--table") a.table = value;
      if (arg == "--traces") a.traces = value;
      if (arg == "--jobs") a.jobs = std::atoi(value.c_str());
      if (a.jobs < 1 || value.empty()) return false;
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      a.only.push_back(std::filesystem::path(arg).filename().string());
    }
  }
  return true;
}

std::vector<TuneResult> ScoreAll(const Arguments& a, const std::vector<std::string>& files) {
  std::vector<TuneResult> results(files.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < a.jobs; ++w) {
    workers.emplace_back([&] {
      for (size_t k; (k = next++) < files.size();) {
        const std::string trace =
            a.traces.empty()
                ? ""
                : a.traces + "/" + std::filesystem::path(files[k]).stem().string() + ".trace";
        results[k] = ScoreTune(a.setDir, files[k], trace, true);
      }
    });
  }
  for (std::thread& t : workers) t.join();
  return results;
}

void PrintCounts(const char* label, const std::map<State, int>& counts) {
  std::printf("%-9s", label);
  for (State s : {State::kMatches, State::kDiffers, State::kSilent}) {
    const auto found = counts.find(s);
    std::printf(" %s %d", StateName(s), found == counts.end() ? 0 : found->second);
  }
  std::printf("\n");
}

int Run(int argc, char** argv) {
  Arguments a;
  if (!Parse(argc, argv, a)) {
    std::fprintf(stderr, "fidelity-score: %s\n", kUsage);
    return 2;
  }
  std::string error;
  std::vector<TableEntry> table = ReadTable(a.table, error).value_or(std::vector<TableEntry>{});
  if (!error.empty() && std::filesystem::exists(a.table)) {
    std::fprintf(stderr, "fidelity-score: %s\n", error.c_str());
    return 2;
  }
  std::map<std::string, TableEntry> expected;
  for (const TableEntry& e : table) expected[e.file] = e;
  std::vector<std::string> files;
  for (const std::string& f : SetTunes(a.setDir)) {
    if (a.only.empty() || std::find(a.only.begin(), a.only.end(), f) != a.only.end()) {
      files.push_back(f);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "fidelity-score: no tunes in %s\n", a.setDir.c_str());
    return 2;
  }
  if (!a.traces.empty()) std::filesystem::create_directories(a.traces);
  const std::vector<TuneResult> results = ScoreAll(a, files);

  std::map<State, int> before, after;
  std::vector<std::string> gained, lost;
  std::vector<TableEntry> written;
  for (size_t k = 0; k < files.size(); ++k) {
    const TuneResult& r = results[k];
    if (!r.problem.empty()) {
      std::fprintf(stderr, "fidelity-score: %s\n", r.problem.c_str());
      return 2;
    }
    const auto old = expected.find(files[k]);
    const bool known = old != expected.end();
    const State was = known ? old->second.state : State::kDiffers;
    ++after[r.state];
    if (known) ++before[was];
    if (r.state == State::kMatches && was != State::kMatches) gained.push_back(files[k]);
    if (r.state != State::kMatches && known && was == State::kMatches) lost.push_back(files[k]);
    std::printf("%-60s %-7s %-7s %.4f %.4f %.4f %.4f%s\n", files[k].c_str(),
                known ? StateName(was) : "-", StateName(r.state), r.score.same, r.score.levels,
                r.score.inStep, r.sameLcs, r.loaded ? "" : " (not loaded)");
    std::string reason = known ? old->second.reason : "";
    if (r.state == State::kMatches) reason.clear();
    if (r.state != State::kMatches && reason.empty()) reason = kUnexplained;
    written.push_back({files[k], r.state, r.score, reason});
  }
  std::printf("columns: file, state in the table, state now, same, levels, in-step, same by LCS\n");
  PrintCounts("table:", before);
  PrintCounts("now:", after);
  for (const std::string& f : gained) std::printf("gained: %s\n", f.c_str());
  for (const std::string& f : lost) std::printf("lost: %s\n", f.c_str());
  if (a.writeTable) {
    if (!a.only.empty()) {
      std::fprintf(stderr, "fidelity-score: --write-table needs the whole set\n");
      return 2;
    }
    if (!WriteTable(a.table, written)) {
      std::fprintf(stderr, "fidelity-score: cannot write %s\n", a.table.c_str());
      return 2;
    }
    std::printf("wrote %s\n", a.table.c_str());
    return 0;
  }
  return lost.empty() ? 0 : 1;
}

}  // namespace
}  // namespace fidelity

int main(int argc, char** argv) {
  return fidelity::Run(argc, argv);
}
