// A 16-bit stereo PCM WAV file written as the audio is rendered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace sndh_render {

class WavFile {
 public:
  // The header gives `frames`, the number of frames that will be written.
  bool Open(const std::string& path, int rate, uint32_t frames);
  bool Write(const int16_t* samples, size_t frames);
  bool Close();

 private:
  std::ofstream out_;
};

}  // namespace sndh_render
