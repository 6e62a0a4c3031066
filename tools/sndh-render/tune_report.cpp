#include "tools/sndh-render/tune_report.h"

#include <type_traits>
#include <vector>

namespace sndh_render {
namespace {

std::string Line(const std::string& name, const std::string& value) {
  return name + ": " + value + "\n";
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
  const std::string replay = header.timer == 0 ? "none (50 Hz)"
                             : header.timer == 'V'
                                 ? "!V" + std::to_string(header.timerHz)
                                 : std::string("T") + header.timer + std::to_string(header.timerHz);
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

}  // namespace sndh_render
