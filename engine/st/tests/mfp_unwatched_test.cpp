// Timers nobody listens to: no event for their timeouts, yet every count, pending bit and
// interrupt comes out as if each timeout had been served at its cycle.
#include <gtest/gtest.h>

#include "engine/st/clocks.h"
#include "engine/st/mfp.h"

namespace engine {
namespace {

constexpr uint8_t kTimerABit = 0x20;  // in IERA, IPRA, ISRA, IMRA
constexpr int kTimerAVector = 0x4D;

// Timer A at prescale 10, data 7 from MFP cycle 0: a timeout every 70 MFP cycles.
constexpr uint8_t kData = 7;
constexpr uint64_t kPrescale = 10;
constexpr uint64_t kPeriod = kData * kPrescale;

uint8_t CountAt(uint64_t mfpCycle) {
  return uint8_t(kData - mfpCycle / kPrescale % kData);
}

struct UnwatchedCase {
  const char* name;
  uint8_t iera, imra;
  Mfp::Register watch;        // the write that makes timer A heard
  bool pendingBeforeWatched;  // the timeouts unheard have left a request
};

TEST(MfpUnwatchedTimer, CountsAndRequestsComeOutAsIfEveryTimeoutWasServed) {
  const UnwatchedCase cases[] = {
      {"disabled", 0, kTimerABit, Mfp::kIera, false},
      {"masked", kTimerABit, 0, Mfp::kImra, true},
  };
  for (const UnwatchedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Mfp mfp;
    mfp.Write(Mfp::kVr, 0x40, 0);  // automatic end of interrupt
    mfp.Write(Mfp::kIera, c.iera, 0);
    mfp.Write(Mfp::kImra, c.imra, 0);
    mfp.Write(Mfp::kTadr, kData, 0);
    mfp.Write(Mfp::kTacr, 2, 0);
    EXPECT_EQ(mfp.NextEvent(), kNever);
    for (uint64_t t : {uint64_t{5}, kPeriod - 1, kPeriod, kPeriod + 1, 99 * kPeriod + 35}) {
      EXPECT_EQ(mfp.Read(Mfp::kTadr, CpuCycleAt(t)), CountAt(t)) << "MFP cycle " << t;
    }
    const uint64_t watched = CpuCycleAt(99 * kPeriod + 35);
    EXPECT_EQ(mfp.Read(Mfp::kIpra, watched) & kTimerABit, c.pendingBeforeWatched ? kTimerABit : 0);
    EXPECT_FALSE(mfp.InterruptRequested());
    mfp.Write(c.watch, kTimerABit, watched);
    if (c.pendingBeforeWatched) {
      ASSERT_TRUE(mfp.InterruptRequested());
      EXPECT_EQ(mfp.Acknowledge(watched), kTimerAVector);
    } else {
      EXPECT_FALSE(mfp.InterruptRequested());
    }
    // Heard from now on: the next timeout keeps the phase the timer ran with.
    EXPECT_EQ(mfp.NextEvent(), CpuCycleAt(100 * kPeriod));
  }
}

// Pulses at every multiple of 100 CPU cycles.
class EveryHundredCycles final : public MfpInputTimetable {
 public:
  uint64_t PulsesIn(uint64_t from, uint64_t to) const override {
    return to > from ? to / 100 - from / 100 : 0;
  }
  uint64_t PulseAfter(uint64_t from, uint64_t n) const override { return (from / 100 + n) * 100; }
};

TEST(MfpUnwatchedTimer, EventCountOnATimetableNeedsAnEventOnlyForItsTimeout) {
  const EveryHundredCycles pulses;
  Mfp mfp;
  mfp.SetInputTimetable(Mfp::kB, &pulses);
  mfp.Write(Mfp::kVr, 0x40, 0);
  mfp.Write(Mfp::kTbdr, 5, 0);
  mfp.Write(Mfp::kTbcr, 8, 0);
  EXPECT_EQ(mfp.NextEvent(), kNever);        // disabled
  EXPECT_EQ(mfp.Read(Mfp::kTbdr, 1234), 3);  // 12 pulses: two short of the third timeout
  mfp.Write(Mfp::kIera, 0x01, 1234);
  mfp.Write(Mfp::kImra, 0x01, 1234);
  EXPECT_EQ(mfp.NextEvent(), 1500u);
  mfp.RunUntil(1499);
  EXPECT_FALSE(mfp.InterruptRequested());
  mfp.RunUntil(1500);
  EXPECT_TRUE(mfp.InterruptRequested());
  EXPECT_EQ(mfp.Acknowledge(1500), 0x48);
  EXPECT_EQ(mfp.NextEvent(), 2000u);
  mfp.Write(Mfp::kTbcr, 0, 1789);  // stopped: the count holds
  EXPECT_EQ(mfp.Read(Mfp::kTbdr, 5000), 3);
  EXPECT_EQ(mfp.NextEvent(), kNever);
}

}  // namespace
}  // namespace engine
