#include "tests/fidelity/tune_score.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "engine/player/player.h"
#include "tools/sndh-render/trace_format.h"

namespace fidelity {
namespace {

constexpr int kRate = 44100;
constexpr size_t kBlockFrames = 4096;

// The trace text of the tune's first kSeconds, empty when the engine does not load it.
std::string RenderTrace(const std::vector<uint8_t>& bytes, const std::string& file) {
  engine::Player player;
  player.SetOutputRate(kRate);
  player.EnableYmTrace();
  if (player.Load(bytes.data(), bytes.size(), kSubTune) != engine::kOk) return "";
  const engine::TuneInfo& info = player.Info();
  std::string text = sndh_render::TraceHeader(file, info.subTune, info.replayTimer, info.replayHz);
  std::vector<int16_t> block(2 * kBlockFrames);
  const uint64_t frames = uint64_t(std::llround(kSeconds * kRate));
  for (uint64_t done = 0; done < frames;) {
    const size_t n = size_t(std::min<uint64_t>(kBlockFrames, frames - done));
    player.Render(block.data(), n);
    for (const engine::YmTraceRow& row : player.TakeYmTraceRows()) {
      text += sndh_render::FormatTraceRow(row);
    }
    done += n;
  }
  return text;
}

bool Heard(const std::vector<TraceRow>& rows) {
  return std::any_of(rows.begin(), rows.end(),
                     [](const TraceRow& row) { return !AudibleState(row).empty(); });
}

}  // namespace

TuneResult ScoreTune(const std::string& setDir, const std::string& file,
                     const std::string& tracePath, bool withLcs) {
  TuneResult result;
  std::ifstream tuneFile(setDir + "/" + file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(tuneFile)),
                                   std::istreambuf_iterator<char>());
  std::ifstream refFile(setDir + "/ref/" + std::filesystem::path(file).stem().string() + ".trace");
  const std::optional<std::vector<TraceRow>> reference = ParseTrace(refFile);
  if (bytes.empty() || !refFile.eof() || !reference) {
    result.problem = "cannot read " + file + " or its reference trace";
    return result;
  }
  const std::string text = RenderTrace(bytes, file);
  if (!tracePath.empty()) std::ofstream(tracePath, std::ios::trunc) << text;
  if (text.empty()) return result;
  result.loaded = true;
  std::istringstream in(text);
  const std::vector<TraceRow> candidate = ParseTrace(in).value_or(std::vector<TraceRow>{});
  result.score = CompareTraces(*reference, candidate);
  if (withLcs) result.sameLcs = SameByLongestCommonSubsequence(*reference, candidate);
  result.state = result.score.Matches()                   ? State::kMatches
                 : Heard(*reference) && !Heard(candidate) ? State::kSilent
                                                          : State::kDiffers;
  return result;
}

}  // namespace fidelity
