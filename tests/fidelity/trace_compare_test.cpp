// The comparison rule: the sequence ratio, what counts as heard, and the same figures as the
// scoring script gives on real tunes of the set.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/fidelity/fidelity_table.h"
#include "tests/fidelity/trace_compare.h"
#include "tests/fidelity/tune_score.h"

namespace fidelity {
namespace {

std::vector<int> Chars(const std::string& s) {
  return std::vector<int>(s.begin(), s.end());
}

TEST(SequenceRatio, GivesTheScriptsFigures) {
  struct Case {
    std::string a, b;
    double ratio;  // as the script's matcher gives it
  } cases[] = {
      {"abcd", "bcde", 0.75},
      {" abcd", "abcd abcd", 10.0 / 14},  // the longest block first, not the first one
      {"abxcd", "abcd", 8.0 / 9},
      {"", "abc", 0},
      {"", "", 1},
      {"aabbaabb", "abab", 8.0 / 12},
      {"qabxcdqab", "abycdqa", 0.75},
      {"abcabcabc", "cbacbacba", 8.0 / 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_DOUBLE_EQ(SequenceRatio(Chars(c.a), Chars(c.b)), c.ratio);
  }
}

// Voice A plays `period` at `volume`; voice B is silent, voice C heard with its tone switched
// off: neither one's period may count.
TraceRow Row(int period, int volume) {
  TraceRow row;
  row.registers[0] = uint8_t(period);
  row.registers[1] = uint8_t(period >> 8);
  row.registers[2] = 0x23;
  row.registers[4] = 0x45;
  row.registers[7] = 0x3E;
  row.registers[8] = uint8_t(volume);
  row.registers[10] = 8;
  row.peaks = {uint8_t(volume), 0, 8};
  return row;
}

// A melody of `n` rows, each note held for four rows.
std::vector<TraceRow> Melody(size_t n) {
  std::vector<TraceRow> rows;
  for (size_t k = 0; k < n; ++k) rows.push_back(Row(int(100 + k / 4), 12 - int(k / 4 % 3)));
  return rows;
}

TEST(CompareTraces, CountsOnlyWhatIsHeard) {
  const std::vector<TraceRow> reference = Melody(200);
  struct Case {
    const char* what;
    std::vector<TraceRow> candidate;
    bool same, matches, inStep;  // same == 1, Matches(), inStep == 1
  };
  std::vector<Case> cases;
  cases.push_back({"identical", reference, true, true, true});
  std::vector<TraceRow> late = reference;
  for (size_t k = 4; k < late.size(); k += 4) late[k] = late[k - 1];
  cases.push_back({"each note a row late", late, true, true, false});
  std::vector<TraceRow> silent = reference;
  for (TraceRow& row : silent) row.registers[2] ^= 0x55;
  cases.push_back({"a silent voice's period", silent, true, true, true});
  std::vector<TraceRow> off = reference;
  for (TraceRow& row : off) row.registers[4] ^= 0x55;
  cases.push_back({"a switched-off tone's period", off, true, true, true});
  std::vector<TraceRow> mixer = reference;
  for (TraceRow& row : mixer) row.registers[7] = 0x3A;
  cases.push_back({"a heard voice's tone switched on", mixer, false, false, false});
  std::vector<TraceRow> wrong = reference;
  for (size_t k = 0; k < wrong.size(); k += 8) wrong[k].registers[0] ^= 0x40;
  cases.push_back({"wrong notes", wrong, false, false, false});
  std::vector<TraceRow> shifted = reference;
  shifted.insert(shifted.begin(), 3, Row(100, 12));
  shifted.resize(reference.size());
  cases.push_back({"three rows late", shifted, true, false, false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TraceScore s = CompareTraces(reference, c.candidate);
    EXPECT_EQ(s.rows, reference.size());
    EXPECT_EQ(s.same == 1.0, c.same) << s.same;
    EXPECT_EQ(s.Matches(), c.matches) << s.same << " " << s.levels;
    EXPECT_EQ(s.inStep == 1.0, c.inStep) << s.inStep;
  }
}

TEST(CompareTraces, ACandidateMuchShorterThanTheReferenceScoresNothing) {
  const std::vector<TraceRow> reference = Melody(100);
  const std::vector<TraceRow> shorter(reference.begin(), reference.begin() + 94);
  const TraceScore s = CompareTraces(reference, shorter);
  EXPECT_EQ(s.rows, 94u);
  EXPECT_EQ(s.same, 0);
  EXPECT_FALSE(s.Matches());
  EXPECT_TRUE(CompareTraces(reference, {reference.begin(), reference.begin() + 95}).Matches());
  EXPECT_FALSE(CompareTraces(reference, {}).Matches());
}

TEST(CompareTraces, TheLongestCommonSubsequenceReadsWhatBlockMatchingLoses) {
  // The states b c b a against a c a b: block matching pairs the first b with the candidate's
  // last state and has nothing left on either side; the common subsequence c a has two.
  const auto rows = [](const std::string& notes) {
    std::vector<TraceRow> out;
    for (char n : notes) out.push_back(Row(100 + n, 12));
    return out;
  };
  const std::vector<TraceRow> reference = rows("bcba"), candidate = rows("acab");
  EXPECT_DOUBLE_EQ(CompareTraces(reference, candidate).same, 0.25);
  EXPECT_DOUBLE_EQ(SameByLongestCommonSubsequence(reference, candidate), 0.5);
  EXPECT_DOUBLE_EQ(SameByLongestCommonSubsequence(reference, reference), 1.0);
}

TEST(ParseTrace, ReadsTheRowsOfTheTraceFormatAndRejectsABrokenRow) {
  const std::string good =
      "# a comment\n"
      "0 0 e9 08 00 00 00 00 00 3e 0f 00 00 00 00 00 20 0 0f 00 00\n"
      "\n"
      "1 20 d6 08 00 00 00 00 00 3e 1f 00 00 10 00 0a 11 1 1f 00 03\n";
  std::istringstream in(good);
  const auto rows = ParseTrace(in);
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].registers[0], 0xE9);
  EXPECT_EQ((*rows)[1].registers[13], 0x0A);
  EXPECT_EQ((*rows)[1].peaks[2], 0x03);
  for (const char* bad :
       {"0 0 e9 08 00\n", "0 0 zz 08 00 00 00 00 00 3e 0f 00 00 00 00 00 20 0 0f 00 00\n"}) {
    std::istringstream broken(bad);
    EXPECT_FALSE(ParseTrace(broken).has_value()) << bad;
  }
}

std::string RunScript(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[256];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

TEST(CompareTraces, AgreesWithTheScoringScriptOnTunesOfTheSet) {
  const std::string setDir = std::string(TORVEX_CORPUS_DIR) + "/fidelity";
  const std::string script = std::string(TORVEX_CORPUS_DIR) + "/../tools/compare-traces";
  const std::vector<std::string> tunes = SetTunes(setDir);
  if (tunes.empty() || !std::filesystem::exists(script)) GTEST_SKIP() << "corpus absent";
  const std::string trace = testing::TempDir() + "/trace_compare_" + std::to_string(getpid());
  // Tunes that match, that differ a little and a lot, and one whose voices are all off here.
  for (size_t k = 0; k < tunes.size(); k += tunes.size() / 12) {
    SCOPED_TRACE(tunes[k]);
    const TuneResult r = ScoreTune(setDir, tunes[k], trace);
    ASSERT_TRUE(r.problem.empty()) << r.problem;
    const std::string ref =
        setDir + "/ref/" + std::filesystem::path(tunes[k]).stem().string() + ".trace";
    char ours[64];
    std::snprintf(ours, sizeof ours, "%.4f %.4f %.4f %zu\n", r.score.same, r.score.levels,
                  r.score.inStep, r.score.rows);
    EXPECT_EQ(RunScript("python3 '" + script + "' '" + ref + "' '" + trace + "'"), ours);
  }
  std::filesystem::remove(trace);
}

}  // namespace
}  // namespace fidelity
