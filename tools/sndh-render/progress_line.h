// The line that shows how far a render has come: on standard error, rewritten in place, and
// only when standard error is a terminal (never in a log or a pipe).
#pragma once

#include <cstdint>
#include <string>

namespace sndh_render {

class ProgressLine {
 public:
  ProgressLine(std::string label, uint64_t frames);
  ~ProgressLine();  // clears the line
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  void Update(uint64_t done);

 private:
  std::string label_;
  uint64_t frames_;
  bool shown_;
  int percent_ = -1;
};

}  // namespace sndh_render
