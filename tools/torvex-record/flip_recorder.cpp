#include "tools/torvex-record/flip_recorder.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/artwork/png_writer.h"

namespace {

artwork::RgbPicture ToPicture(const platform::Surface& frame) {
  artwork::RgbPicture picture(frame.width, frame.height);
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    const uint32_t p = frame.pixels[i];  // 0x00RRGGBB
    picture.pixels[i] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                         static_cast<uint8_t>(p)};
  }
  return picture;
}

std::string FrameName(int flip) {
  char name[32];
  std::snprintf(name, sizeof(name), "flip-%06d.png", flip);
  return name;
}

}  // namespace

const char* ScreenName(int flip, const platform::Surface& frame) {
  if (flip == 1) return "launch";
  return frame.width == 640 ? "menu" : "requester";
}

bool FlipRecorder::Open(const std::string& dir, int pngEvery, std::string& error) {
  std::error_code failure;
  std::filesystem::create_directories(dir, failure);
  dir_ = dir;
  pngEvery_ = pngEvery;
  table_.open(std::filesystem::path(dir) / "flips.tsv");
  if (!table_) {
    error = "cannot write " + dir + "/flips.tsv";
    return false;
  }
  table_ << "flip\tscreen\tlevel0\tlevel1\tlevel2\n";
  return true;
}

bool FlipRecorder::Record(int flip, const platform::Surface& frame,
                          const std::array<int32_t, 3>& levels, std::string& error) {
  table_ << flip << '\t' << ScreenName(flip, frame) << '\t' << levels[0] << '\t' << levels[1]
         << '\t' << levels[2] << '\n';
  if (pngEvery_ > 0 && flip % pngEvery_ == 0) return WriteFrame(flip, frame, error);
  return true;
}

bool FlipRecorder::Finish(int lastFlip, const platform::Surface& lastFrame, std::string& error) {
  if (lastFlip > 0 && lastWritten_ != lastFlip && !WriteFrame(lastFlip, lastFrame, error)) {
    return false;
  }
  table_.close();
  if (table_.fail()) {
    error = "cannot finish " + dir_ + "/flips.tsv";
    return false;
  }
  return true;
}

bool FlipRecorder::WriteFrame(int flip, const platform::Surface& frame, std::string& error) {
  const std::string path = (std::filesystem::path(dir_) / FrameName(flip)).string();
  try {
    artwork::WritePng(path, ToPicture(frame));
  } catch (const std::exception& failure) {
    error = failure.what();
    return false;
  }
  lastWritten_ = flip;
  return true;
}
