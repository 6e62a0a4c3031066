#include "engine/dll/stream_clock.h"

namespace osme {

void StreamClock::NotePlayCursor(uint32_t cursorFrame) {
  played_ += (cursorFrame + bufferFrames_ - cursor_) % bufferFrames_;
  cursor_ = cursorFrame;
}

uint32_t StreamClock::FramesToWrite() {
  if (played_ > written_) {
    ++underruns_;
    written_ = played_;
  }
  const uint64_t queued = written_ - played_;
  return queued >= leadFrames_ ? 0 : static_cast<uint32_t>(leadFrames_ - queued);
}

}  // namespace osme
