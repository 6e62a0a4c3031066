#include "tools/sndh-render/wav_file.h"

#include <vector>

namespace sndh_render {
namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;

void Put16(std::string& s, uint32_t v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

}  // namespace

bool WavFile::Open(const std::string& path, int rate, uint32_t frames) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) return false;
  const uint32_t dataBytes = frames * kChannels * kBytesPerSample;
  std::string h = "RIFF";
  Put32(h, 36 + dataBytes);
  h += "WAVEfmt ";
  Put32(h, 16);
  Put16(h, 1);  // PCM
  Put16(h, kChannels);
  Put32(h, uint32_t(rate));
  Put32(h, uint32_t(rate) * kChannels * kBytesPerSample);
  Put16(h, kChannels * kBytesPerSample);
  Put16(h, 8 * kBytesPerSample);
  h += "data";
  Put32(h, dataBytes);
  out_.write(h.data(), std::streamsize(h.size()));
  return bool(out_);
}

bool WavFile::Write(const int16_t* samples, size_t frames) {
  std::vector<char> bytes(frames * kChannels * kBytesPerSample);
  for (size_t i = 0; i < frames * kChannels; ++i) {
    const uint16_t v = uint16_t(samples[i]);
    bytes[2 * i] = char(v & 0xFF);
    bytes[2 * i + 1] = char(v >> 8);
  }
  out_.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out_);
}

bool WavFile::Close() {
  out_.close();
  return !out_.fail();
}

}  // namespace sndh_render
