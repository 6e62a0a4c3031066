#include "tune_recipes.h"

#include <stdexcept>

#include "digi_samples.h"
#include "music_encoder.h"
#include "score_parser.h"
#include "sndh_image.h"

namespace tunes {
namespace {

constexpr const char* kRipper = "RIPPBelmot";

// tailLength 0 leaves every sample at its natural length.
SampleSet SamplesFor(const Score& score, size_t tailLength = 0) {
  SampleSet set;
  for (size_t i = 0; i < score.samples.size(); ++i) {
    bool tail = i + 1 == score.samples.size();
    set.samples.push_back(SynthesiseSample(score.samples[i].kind, tail ? tailLength : 0));
  }
  set.volumeSteps = SampleVolumeSteps();
  return set;
}

std::vector<uint8_t> RequesterImage(const std::vector<uint8_t>& code, const Score& score,
                                    size_t tailLength) {
  HeaderTags tags{
      {"TITLTorvex CD 153 requester", "COMMBelmot", kRipper, "YEAR2026", "##01", "TC50"}, 1};
  return TuneImage(SndhHeader(tags), code, EncodeMusic(score, SamplesFor(score, tailLength)),
                   kRequesterTuneBytes);
}

}  // namespace

std::vector<uint8_t> BuildMainTune(const std::vector<uint8_t>& code, const std::string& text) {
  Score score = ParseScore(text);
  if (score.songs.size() != 9) throw std::runtime_error("the main tune has nine sub-tunes");
  HeaderTags tags{{kRipper, "##09", "TC50"}, 9};
  return TuneImage(SndhHeader(tags), code, EncodeMusic(score, SamplesFor(score)), kMainTuneBytes);
}

std::vector<uint8_t> BuildRequesterTune(const std::vector<uint8_t>& code, const std::string& text,
                                        const Packer& pack) {
  Score score = ParseScore(text);
  if (score.songs.size() != 1 || score.samples.empty())
    throw std::runtime_error("the requester tune has one sub-tune and samples");
  auto packedSize = [&](size_t tail) { return pack(RequesterImage(code, score, tail)).size(); };
  // The packed size grows with the tail, not quite one byte for one: find the longest tail that
  // fits, then walk down to one that lands exactly.
  size_t low = 64, high = 64 * 1024;
  while (low + 1 < high) {
    size_t mid = (low + high) / 2;
    (packedSize(mid) <= kRequesterTunePackedBytes ? low : high) = mid;
  }
  for (size_t tail = low; tail + 256 > low && tail > 64; --tail) {
    std::vector<uint8_t> packed = pack(RequesterImage(code, score, tail));
    if (packed.size() == kRequesterTunePackedBytes) return packed;
  }
  throw std::runtime_error("no tail length packs to exactly " +
                           std::to_string(kRequesterTunePackedBytes) + " bytes");
}

}  // namespace tunes
