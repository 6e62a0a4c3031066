#include "engine/st/ym_trace.h"

#include <algorithm>
#include <utility>

#include "engine/st/clocks.h"
#include "engine/st/sound.h"

namespace engine {
namespace {

constexpr uint64_t kRowsPerSecond = 50;
constexpr int kFirstLevelRegister = 8;

// Row n ends at the first cycle at or after n / 50 s from the start.
uint64_t RowEnd(uint64_t start, uint64_t row) {
  return start + (row * kCpuHz + kRowsPerSecond - 1) / kRowsPerSecond;
}

}  // namespace

void YmTrace::Start(uint64_t cycle, const Sound& sound) {
  if (!enabled_ || started()) return;
  start_ = cycle;
  row_.tick = 0;
  OpenRow(sound);
}

void YmTrace::OpenRow(const Sound& sound) {
  row_.dataWrites = row_.envelopeShapeWrites = 0;
  for (int v = 0; v < 3; ++v) row_.peakLevel[v] = sound.YmRegister(kFirstLevelRegister + v);
  next_ = RowEnd(start_, row_.tick + 1);
}

void YmTrace::CloseRowsUntil(uint64_t cycle, const Sound& sound) {
  while (started() && next_ <= cycle) {
    for (int r = 0; r < 14; ++r) row_.registers[r] = sound.YmRegister(r);
    rows_.push_back(row_);
    ++row_.tick;
    OpenRow(sound);
  }
}

void YmTrace::OnDataWrite(int reg, uint8_t value) {
  if (!started()) return;
  ++row_.dataWrites;
  if (reg == 13) ++row_.envelopeShapeWrites;
  if (reg >= kFirstLevelRegister && reg < kFirstLevelRegister + 3) {
    uint8_t& peak = row_.peakLevel[reg - kFirstLevelRegister];
    peak = std::max(peak, uint8_t(value & 0x1F));
  }
}

std::vector<YmTraceRow> YmTrace::TakeRows() {
  return std::exchange(rows_, {});
}

}  // namespace engine
