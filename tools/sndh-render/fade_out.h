// The fade at the end of a whole-tune render: the last frames ramp linearly down to silence,
// the very last one exactly 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sndh_render {

class FadeOut {
 public:
  FadeOut(uint64_t totalFrames, uint64_t fadeFrames)
      : total_(totalFrames), fade_(fadeFrames < totalFrames ? fadeFrames : totalFrames) {}
  // Scales `frames` stereo frames that start at frame `first` of the render.
  void Apply(int16_t* stereo, size_t frames, uint64_t first) const;

 private:
  uint64_t total_;
  uint64_t fade_;
};

}  // namespace sndh_render
