// Bookkeeping of a looping output buffer: how far the sound card has played (from successive
// play-cursor readings) and how much to write so that `leadFrames` stay queued ahead of it.
#pragma once

#include <cstdint>

namespace osme {

class StreamClock {
 public:
  StreamClock(uint32_t bufferFrames, uint32_t leadFrames)
      : bufferFrames_(bufferFrames), leadFrames_(leadFrames) {}

  // The play cursor, in frames within the buffer. Read at least once per buffer length, or the
  // laps in between are lost.
  void NotePlayCursor(uint32_t cursorFrame);
  // Frames to render now. When the card has overtaken what was written (an underrun), the write
  // position first jumps to the play position, so stale audio is not heard twice.
  uint32_t FramesToWrite();
  void NoteWritten(uint32_t frames) { written_ += frames; }

  uint64_t played() const { return played_; }
  uint64_t written() const { return written_; }
  uint32_t writeOffset() const { return static_cast<uint32_t>(written_ % bufferFrames_); }
  uint32_t queued() const { return static_cast<uint32_t>(written_ - played_); }
  uint32_t underruns() const { return underruns_; }
  uint32_t bufferFrames() const { return bufferFrames_; }
  uint32_t leadFrames() const { return leadFrames_; }

 private:
  uint32_t bufferFrames_;
  uint32_t leadFrames_;
  uint32_t cursor_ = 0;
  uint64_t played_ = 0;
  uint64_t written_ = 0;
  uint32_t underruns_ = 0;
};

}  // namespace osme
