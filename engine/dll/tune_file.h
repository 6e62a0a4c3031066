// A tune file read whole into memory; data() is null when it cannot be read or is longer than
// any tune.
#pragma once

#include <cstdint>

namespace osme {

class TuneFile {
 public:
  explicit TuneFile(const char* fileName);
  ~TuneFile();
  TuneFile(const TuneFile&) = delete;
  TuneFile& operator=(const TuneFile&) = delete;
  const uint8_t* data() const { return data_; }
  int32_t size() const { return size_; }

 private:
  uint8_t* data_ = nullptr;
  int32_t size_ = 0;
};

}  // namespace osme
