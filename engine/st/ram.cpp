#include "engine/st/ram.h"

#include <algorithm>

namespace engine {

void Put16(uint8_t* p, uint16_t value) {
  p[0] = uint8_t(value >> 8);
  p[1] = uint8_t(value);
}

void Put32(uint8_t* p, uint32_t value) {
  Put16(p, uint16_t(value >> 16));
  Put16(p + 2, uint16_t(value));
}

uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

Ram::Ram(uint32_t size) : bytes_(static_cast<uint8_t*>(std::calloc(size, 1))), size_(size) {
  if (!bytes_) size_ = 0;
}

uint8_t Ram::Read8(uint32_t address) const {
  return address < size() ? bytes_[address] : 0;
}

uint16_t Ram::Read16(uint32_t address) const {
  return uint16_t(Read8(address) << 8 | Read8(address + 1));
}

uint32_t Ram::Read32(uint32_t address) const {
  return uint32_t(Read16(address)) << 16 | Read16(address + 2);
}

void Ram::Write8(uint32_t address, uint8_t value) {
  if (address < size()) bytes_[address] = value;
}

void Ram::Write16(uint32_t address, uint16_t value) {
  Write8(address, uint8_t(value >> 8));
  Write8(address + 1, uint8_t(value));
}

void Ram::Write32(uint32_t address, uint32_t value) {
  Write16(address, uint16_t(value >> 16));
  Write16(address + 2, uint16_t(value));
}

bool Ram::Load(uint32_t address, const uint8_t* data, size_t length) {
  if (address > size() || length > size() - address) return false;
  std::copy_n(data, length, bytes_.get() + address);
  return true;
}

}  // namespace engine
