#include "engine/dll/tune_file.h"

#include <windows.h>

#include <cstdlib>

#include "engine/st/low_memory.h"

namespace osme {

TuneFile::TuneFile(const char* fileName) {
  if (fileName == nullptr) return;
  HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  // The length first: a file longer than any tune is refused unread.
  LARGE_INTEGER length{};
  if (GetFileSizeEx(file, &length) && length.QuadPart <= engine::kMaxTuneBytes) {
    const auto size = static_cast<DWORD>(length.QuadPart);
    auto* bytes = static_cast<uint8_t*>(std::malloc(size != 0 ? size : 1));
    DWORD read = 0;
    if (bytes != nullptr && ReadFile(file, bytes, size, &read, nullptr) && read == size) {
      data_ = bytes;
      size_ = static_cast<int32_t>(size);
    } else {
      std::free(bytes);
    }
  }
  CloseHandle(file);
}

TuneFile::~TuneFile() {
  std::free(data_);
}

}  // namespace osme
