// The ST's RAM as the host sees it: big-endian accessors that ignore addresses outside it, so
// that a tune's bad pointer handed to a TOS call cannot reach past the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace engine {

class Ram {
 public:
  // Zeroed by calloc: the system's fresh pages cost no memory until a tune touches them. When
  // memory runs out the RAM has size 0: every access falls outside it, and Load fails.
  explicit Ram(uint32_t size);
  uint8_t* data() { return bytes_.get(); }
  const uint8_t* data() const { return bytes_.get(); }
  uint32_t size() const { return size_; }

  uint8_t Read8(uint32_t address) const;
  uint16_t Read16(uint32_t address) const;
  uint32_t Read32(uint32_t address) const;
  void Write8(uint32_t address, uint8_t value);
  void Write16(uint32_t address, uint16_t value);
  void Write32(uint32_t address, uint32_t value);
  // Copies `length` bytes to `address`; false (and nothing copied) when they do not fit.
  bool Load(uint32_t address, const uint8_t* data, size_t length);

 private:
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t[], Free> bytes_;
  uint32_t size_;
};

void Put16(uint8_t* p, uint16_t value);
void Put32(uint8_t* p, uint32_t value);
uint32_t Get32(const uint8_t* p);

}  // namespace engine
