/*
 * Feeds argument lists to the option parser and checks both outcomes: a filled set of options, or
 * nothing plus a one-line error. Success is covered for the smallest command line and for all
 * options together; refusals run through one table of bad lists.
 */
#include "tools/torvex-record/options.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

std::optional<RecordOptions> Parse(const std::vector<std::string>& args, std::string& error) {
  return ParseRecordOptions(args, error);
}

TEST(RecordOptions, DefaultsNeedOnlyTheOutputDirectory) {
  std::string error;
  std::optional<RecordOptions> options = Parse({"--out", "frames"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->outDir, "frames");
  EXPECT_EQ(options->frames, 600);
  EXPECT_EQ(options->pngEvery, 0);
  EXPECT_EQ(options->refreshHz, 60);
  EXPECT_TRUE(options->presses.empty());
}

TEST(RecordOptions, EveryOptionInAnyOrderAndRepeatedPresses) {
  std::string error;
  std::optional<RecordOptions> options =
      Parse({"--press", "F1@3", "--frames", "20", "--out", "d", "--press", "ESC@12", "--press",
             "F2@1", "--png-every", "5", "--refresh", "50"},
            error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->frames, 20);
  EXPECT_EQ(options->pngEvery, 5);
  EXPECT_EQ(options->refreshHz, 50);
  // Presses keep the order of the command line and are not sorted by flip: F2@1 comes last
  // although its flip is the earliest.
  ASSERT_EQ(options->presses.size(), 3u);
  EXPECT_EQ(options->presses[0].scanCode, platform::kKeyF1);
  EXPECT_EQ(options->presses[0].flip, 3);
  EXPECT_EQ(options->presses[1].scanCode, platform::kKeyEscape);
  EXPECT_EQ(options->presses[1].flip, 12);
  EXPECT_EQ(options->presses[2].scanCode, platform::kKeyF2);
}

TEST(RecordOptions, BadArgumentsAreRefusedWithOneLine) {
  // Flips count from 1, so F1@0 is refused, and key names are case-sensitive, so f1@2 is too.
  // 99999999999 is a number, but too large for a 32-bit int.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--frames", "10"},
      {"--out"},
      {"--out", ""},
      {"--out", "d", "--frames", "0"},
      {"--out", "d", "--frames", "-3"},
      {"--out", "d", "--frames", "12x"},
      {"--out", "d", "--frames", "99999999999"},
      {"--out", "d", "--png-every", "-1"},
      {"--out", "d", "--refresh", "0"},
      {"--out", "d", "--press", "F3@2"},
      {"--out", "d", "--press", "F1"},
      {"--out", "d", "--press", "F1@0"},
      {"--out", "d", "--press", "f1@2"},
      {"--out", "d", "--speed", "2"},
      {"--out", "d", "stray"},
  };
  for (const std::vector<std::string>& args : bad) {
    // A fresh string for each list keeps one case's message from passing the check for the next.
    std::string error;
    std::string line;
    for (const std::string& a : args) line += a + " ";
    EXPECT_FALSE(Parse(args, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
    EXPECT_EQ(error.find('\n'), std::string::npos) << line;
  }
}

}  // namespace
