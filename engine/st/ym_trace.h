// YM-2149 register statistics in rows of 20 ms of emulated time, for `sndh-render --trace`.
// Row 0 starts at the first call of the play routine. The YM's bus port reports every data write.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Sound;

struct YmTraceRow {
  uint32_t tick = 0;
  std::array<uint8_t, 14> registers{};  // at the end of the row
  uint32_t dataWrites = 0;
  uint32_t envelopeShapeWrites = 0;    // writes to R13
  std::array<uint8_t, 3> peakLevel{};  // highest R8, R9, R10 held during the row
};

class YmTrace {
 public:
  void Enable() { enabled_ = true; }
  bool started() const { return next_ != kNotStarted; }
  void Start(uint64_t cycle, const Sound& sound);
  // The cycle at which the current row ends; UINT64_MAX when no row is open.
  uint64_t NextBoundary() const { return next_; }
  void CloseRowsUntil(uint64_t cycle, const Sound& sound);
  // A write of `value` to register `reg`, made after CloseRowsUntil(its cycle).
  void OnDataWrite(int reg, uint8_t value);
  std::vector<YmTraceRow> TakeRows();

 private:
  static constexpr uint64_t kNotStarted = UINT64_MAX;
  void OpenRow(const Sound& sound);

  bool enabled_ = false;
  uint64_t start_ = 0;
  uint64_t next_ = kNotStarted;
  YmTraceRow row_;
  std::vector<YmTraceRow> rows_;
};

}  // namespace engine
