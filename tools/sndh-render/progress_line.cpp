#include "tools/sndh-render/progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace sndh_render {

ProgressLine::ProgressLine(std::string label, uint64_t frames)
    : label_(std::move(label)), frames_(frames), shown_(isatty(STDERR_FILENO) == 1) {}

ProgressLine::~ProgressLine() {
  if (shown_ && percent_ >= 0) std::fputs("\r\033[K", stderr);
}

void ProgressLine::Update(uint64_t done) {
  if (!shown_ || frames_ == 0) return;
  const int percent = int(done * 100 / frames_);
  if (percent == percent_) return;
  percent_ = percent;
  std::fprintf(stderr, "\rsndh-render: %s %3d%%", label_.c_str(), percent);
  std::fflush(stderr);
}

}  // namespace sndh_render
