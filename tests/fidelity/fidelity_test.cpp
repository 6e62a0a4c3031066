// Every tune of the fidelity set against its reference trace: those the table expects to match
// keep matching, and none falls silent. A tune that newly matches is reported, for the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>

#include "tests/fidelity/fidelity_table.h"
#include "tests/fidelity/tune_score.h"

namespace fidelity {

void PrintTo(const TableEntry& entry, std::ostream* out) {
  *out << entry.file << " (" << StateName(entry.state) << ")";
}

namespace {

const std::string kSetDir = std::string(TORVEX_CORPUS_DIR) + "/fidelity";
const std::string kTable = std::string(TORVEX_SOURCE_DIR) + "/tests/fidelity/expected.tsv";

std::vector<TableEntry> TableEntries() {
  std::string error;
  return ReadTable(kTable, error).value_or(std::vector<TableEntry>{});
}

bool SetPresent() {
  return std::filesystem::exists(kSetDir + "/index.tsv");
}

TEST(FidelityTable, ListsEveryTuneOfTheSetOnceWithAReasonForEachThatDoesNotMatch) {
  std::string error;
  const auto table = ReadTable(kTable, error);
  ASSERT_TRUE(table.has_value()) << error;
  std::set<std::string> listed;
  for (const TableEntry& e : *table) {
    SCOPED_TRACE(e.file);
    EXPECT_TRUE(listed.insert(e.file).second) << "listed twice";
    EXPECT_EQ(e.reason.empty(), e.state == State::kMatches);
  }
  if (!SetPresent()) GTEST_SKIP() << "corpus absent";
  const std::vector<std::string> tunes = SetTunes(kSetDir);
  EXPECT_EQ(listed, std::set<std::string>(tunes.begin(), tunes.end()))
      << "the table and the set's index.tsv list different tunes: tests/fidelity/update-table";
}

class FidelityTune : public testing::TestWithParam<TableEntry> {};

TEST_P(FidelityTune, KeepsTheStateTheTableGives) {
  if (!SetPresent()) GTEST_SKIP() << "corpus absent";
  const TableEntry& expected = GetParam();
  const TuneResult r = ScoreTune(kSetDir, expected.file);
  ASSERT_TRUE(r.problem.empty()) << r.problem;
  const std::string scores = "same " + std::to_string(r.score.same) + ", levels " +
                             std::to_string(r.score.levels) + " (the table has " +
                             std::to_string(expected.score.same) + ", " +
                             std::to_string(expected.score.levels) + ")";
  if (expected.state == State::kMatches) {
    EXPECT_EQ(r.state, State::kMatches) << "stopped matching: " << scores;
  } else if (expected.state == State::kDiffers) {
    EXPECT_NE(r.state, State::kSilent) << "now silent while the reference plays: " << scores;
  }
  if (r.state == State::kMatches && expected.state != State::kMatches) {
    std::printf("NEWLY MATCHES %s (%s): update the table with tests/fidelity/update-table\n",
                expected.file.c_str(), scores.c_str());
    RecordProperty("newly_matches", expected.file);
  }
}

std::string CaseName(const testing::TestParamInfo<TableEntry>& info) {
  std::string name = std::filesystem::path(info.param.file).stem().string();
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Set, FidelityTune, testing::ValuesIn(TableEntries()), CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FidelityTune);

}  // namespace
}  // namespace fidelity
