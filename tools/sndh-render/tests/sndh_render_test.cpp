// sndh-render as a user runs it: exit codes and one-line errors, --info, the trace's rows and
// columns, the WAV file's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sndh-render/tests/run_tool.h"

namespace {

using test_support::Result;
using test_support::RunTool;
using test_support::TempPath;

const std::string kTune = std::string(TEST_TUNES) + "/replay_1.sndh";

TEST(SndhRender, BadArgumentsAndUnreadableFilesExitWithTwoAndOneLine) {
  const std::string cases[] = {"",
                               "--rate",
                               kTune + " --rate 12",
                               kTune + " --seconds -1",
                               kTune + " --subtune x",
                               kTune + " --bogus",
                               kTune + " " + kTune,
                               "/nonexistent/tune.sndh"};
  for (const std::string& arguments : cases) {
    SCOPED_TRACE(arguments);
    const Result r = RunTool(arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.rfind("sndh-render: ", 0), 0u);
  }
}

TEST(SndhRender, DataThatIsNotATuneIsReported) {
  const std::string path = TempPath("not_a_tune.sndh");
  std::ofstream(path) << "hello";
  const Result r = RunTool(path);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("not a tune"), std::string::npos);
  std::filesystem::remove(path);
}

TEST(SndhRender, InfoPrintsTheHeader) {
  const Result r = RunTool(kTune + " --info");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("title: Replay rate\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("replay: TC50\n"), std::string::npos) << r.out;
}

TEST(SndhRender, TraceHasOneRowPer20MsFromTheFirstPlayCall) {
  const std::string trace = TempPath("trace.tsv");
  const std::string wav = TempPath("out.wav");
  const Result r = RunTool(kTune + " --seconds 2 --trace " + trace + " --wav " + wav);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream in(trace);
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.rfind("#", 0) == 0) continue;
    std::istringstream fields(line);
    std::vector<std::string> columns;
    for (std::string f; fields >> f;) columns.push_back(f);
    ASSERT_EQ(columns.size(), 21u) << line;
    EXPECT_EQ(columns[0], std::to_string(rows));
    EXPECT_EQ(columns[1], std::to_string(rows * 20));
    for (int reg = 0; reg < 14; ++reg) EXPECT_EQ(columns[2 + reg].size(), 2u);
    EXPECT_EQ(columns[16], "1") << "one data write per play call";
    EXPECT_EQ(columns[17], "1") << "play writes R13";
    ++rows;
  }
  EXPECT_NEAR(rows, 100, 2);
  EXPECT_EQ(std::filesystem::file_size(wav), 44u + 2 * 44100 * 4);
  std::filesystem::remove(trace);
  std::filesystem::remove(wav);
}

}  // namespace
