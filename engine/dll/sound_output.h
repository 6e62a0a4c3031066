// A looping DirectSound buffer of 44,100 Hz 16-bit stereo that keeps playing when its window
// loses the focus.
#pragma once

#include <windows.h>

#include <dsound.h>

#include <cstdint>

namespace osme {

constexpr uint32_t kSampleRate = 44100;

class SoundOutput {
 public:
  SoundOutput() = default;
  ~SoundOutput() { Close(); }
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // The buffer starts silent and stopped.
  bool Open(HWND window, uint32_t bufferFrames);
  void Close();
  void Play();
  void Stop();
  bool PlayCursorFrame(uint32_t& frame);
  // Copies frames to a frame offset in the buffer, wrapping at its end.
  void Write(uint32_t offsetFrame, const int16_t* stereo, uint32_t frames);

 private:
  LPDIRECTSOUND device_ = nullptr;
  LPDIRECTSOUNDBUFFER buffer_ = nullptr;
  uint32_t bufferFrames_ = 0;
};

}  // namespace osme
