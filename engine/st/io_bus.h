// The STE's I/O area as one table: each device declares the addresses it answers, and the bus
// decodes an access once, brings that device up to the access's cycle once and hands it the
// offset into its range.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class IoDevice {
 public:
  // Runs the device up to `cycle`; the bus calls it before every access it makes.
  virtual void RunUntil(uint64_t cycle) = 0;
  virtual uint8_t Read8(uint32_t offset, uint64_t cycle) = 0;
  virtual void Write8(uint32_t offset, uint8_t value, uint64_t cycle) = 0;
  // A word is one bus cycle with both data strobes; a device on one half of the data bus
  // overrides these to see it as such. By default it is the two bytes in turn.
  virtual uint16_t Read16(uint32_t offset, uint64_t cycle);
  virtual void Write16(uint32_t offset, uint16_t value, uint64_t cycle);
  // The clocks the processor waits for an access of its own that begins at `cycle`; the host's
  // set-up and TOS calls do not ask.
  virtual int ProcessorWaitStates(uint64_t /*cycle*/, bool /*write*/) { return 0; }

 protected:
  ~IoDevice() = default;
};

class IoBus {
 public:
  struct Range {
    uint32_t first = 0, last = 0;  // 24-bit addresses, both inclusive
    IoDevice* device = nullptr;
    bool schedules = false;  // a write may move the device's next event or its interrupt
  };

  // Adds a device; ranges must not overlap. The busiest devices go first.
  void Map(uint32_t first, uint32_t last, IoDevice& device, bool schedules) {
    ranges_.push_back(Range{first, last, &device, schedules});
  }
  // The range that answers `address`, or nullptr where nothing does (a bus error).
  const Range* Find(uint32_t address) const {
    for (const Range& r : ranges_) {
      if (address - r.first <= r.last - r.first) return &r;
    }
    return nullptr;
  }

 private:
  std::vector<Range> ranges_;
};

}  // namespace engine
