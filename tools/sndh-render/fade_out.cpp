#include "tools/sndh-render/fade_out.h"

namespace sndh_render {

void FadeOut::Apply(int16_t* stereo, size_t frames, uint64_t first) const {
  if (fade_ == 0) return;
  const uint64_t start = total_ - fade_;
  for (size_t i = 0; i < frames; ++i) {
    const uint64_t frame = first + i;
    if (frame < start) continue;
    // Frames left after this one, over the fade's length: just under 1 at its start, 0 at the end.
    const int64_t left = frame < total_ ? int64_t(total_ - 1 - frame) : 0;
    for (size_t c = 0; c < 2; ++c) {
      stereo[2 * i + c] = int16_t(stereo[2 * i + c] * left / int64_t(fade_));
    }
  }
}

}  // namespace sndh_render
