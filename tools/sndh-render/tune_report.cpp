#include "tools/sndh-render/tune_report.h"

#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

#include "tools/sndh-render/tune_length.h"

namespace sndh_render {
namespace {

std::string Line(const std::string& name, const std::string& value) {
  return name + ": " + value + "\n";
}

template <typename T>
nlohmann::json PerSubTune(const std::vector<T>& values, int subTune) {
  const size_t i = size_t(subTune - 1);
  return i < values.size() ? nlohmann::json(values[i]) : nlohmann::json(nullptr);
}

// TCnn, !Vnn and the like, as the header has it; for a header with a replay tag.
std::string ReplayTag(const engine::SndhHeader& header) {
  return header.timer == 'V' ? "!V" + std::to_string(header.timerHz)
                             : std::string("T") + header.timer + std::to_string(header.timerHz);
}

nlohmann::json SubTunes(const engine::SndhHeader& header, int replayHz) {
  nlohmann::json list = nlohmann::json::array();
  for (int n = 1; n <= header.subTuneCount; ++n) {
    const std::optional<double> seconds = HeaderSeconds(header, n, replayHz);
    list.push_back({{"number", n},
                    {"name", PerSubTune(header.subTuneNames, n)},
                    {"time", PerSubTune(header.seconds, n)},
                    {"frames", PerSubTune(header.frames, n)},
                    {"flags", PerSubTune(header.flags, n)},
                    {"seconds", seconds ? nlohmann::json(*seconds) : nlohmann::json(nullptr)}});
  }
  return list;
}

template <typename T>
std::string List(const std::vector<T>& values) {
  std::string s;
  for (const T& v : values) {
    if (!s.empty()) s += ", ";
    if constexpr (std::is_same_v<T, std::string>) {
      s += v;
    } else {
      s += std::to_string(v);
    }
  }
  return s.empty() ? "-" : s;
}

}  // namespace

std::string DescribeTune(const engine::SndhHeader& header, const engine::TuneInfo& info) {
  const std::string replay = header.timer == 0 ? "none (50 Hz)" : ReplayTag(header);
  return Line("title", header.title) + Line("composer", header.composer) +
         Line("ripper", header.ripper) + Line("converter", header.converter) +
         Line("year", header.year) + Line("sub-tunes", std::to_string(header.subTuneCount)) +
         Line("default sub-tune", std::to_string(header.defaultSubTune)) + Line("replay", replay) +
         Line("seconds (TIME)", List(header.seconds)) + Line("frames (FRMS)", List(header.frames)) +
         Line("names", List(header.subTuneNames)) + Line("flags", List(header.flags)) +
         Line("header ends at", std::to_string(header.headerEnd)) +
         Line("playing sub-tune", std::to_string(info.subTune)) +
         Line("length seconds", std::to_string(info.seconds)) +
         Line("DMA sound", info.usesDmaSound ? "yes" : "no");
}

std::string DescribeTuneJson(const std::string& file, const engine::SndhHeader& header,
                             const engine::TuneInfo& info) {
  const nlohmann::json report = {
      {"file", file},
      {"title", header.title},
      {"composer", header.composer},
      {"ripper", header.ripper},
      {"converter", header.converter},
      {"year", header.year},
      {"subTuneCount", header.subTuneCount},
      {"defaultSubTune", header.defaultSubTune},
      {"replay",
       {{"tag", header.timer != 0 ? nlohmann::json(ReplayTag(header)) : nlohmann::json(nullptr)},
        {"timer", std::string(1, info.replayTimer)},
        {"hz", info.replayHz}}},
      {"headerEnd", header.headerEnd},
      {"subTunes", SubTunes(header, info.replayHz)},
      {"playing", {{"subTune", info.subTune}, {"dmaSound", info.usesDmaSound}}}};
  return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace sndh_render
