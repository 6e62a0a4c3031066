// The machine's run: devices' events are served at their cycles inside one long run of the
// processor, so cutting a run into pieces, down to one instruction each, changes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/st/machine.h"

namespace engine {
namespace {

class NoHost final : public HostCallListener {
 public:
  void OnHostCall(uint16_t, m68k::Cpu&) override {}
};

constexpr uint32_t kCode = 0x10000;
constexpr uint32_t kHandler = kCode + 0x40;
constexpr uint32_t kLog = 0x12000;
constexpr uint64_t kLength = 200'000;  // more than a frame, so a VBL is taken too

// Timer A every 4 x 20 MFP clocks (about 261 CPU cycles); its handler logs the timer's count
// as it reads it, which moves with any change in when the interrupt is taken.
//   lea $12000,a0; move.l #handler,$134.w; move.b #20,$fffffa1f.w; move.b #1,$fffffa19.w
//   bset #5,$fffffa07.w; bset #5,$fffffa13.w; move.w #$2300,sr; loop: addq.l #1,d1; bra.s loop
constexpr uint16_t kProgram[] = {0x41F9, 0x0001, 0x2000, 0x21FC, 0x0001, 0x0040, 0x0134, 0x11FC,
                                 0x0014, 0xFA1F, 0x11FC, 0x0001, 0xFA19, 0x08F8, 0x0005, 0xFA07,
                                 0x08F8, 0x0005, 0xFA13, 0x46FC, 0x2300, 0x5281, 0x60FC};
//   handler: move.b $fffffa1f.w,(a0)+; bclr #5,$fffffa0f.w; rte
constexpr uint16_t kTimerHandler[] = {0x10F8, 0xFA1F, 0x08B8, 0x0005, 0xFA0F, 0x4E73};

struct Outcome {
  std::vector<uint8_t> log;
  uint32_t loops;
  uint64_t cycle;
};

// Runs the program to kLength in pieces of the given lengths, taken in turn.
Outcome RunInPieces(std::initializer_list<uint64_t> pieces) {
  NoHost host;
  const StepKernel kernel = Resampler::MakeKernel();
  Machine machine{44100, host, kernel};
  for (size_t i = 0; i < std::size(kProgram); ++i)
    machine.ram().Write16(kCode + 2 * i, kProgram[i]);
  for (size_t i = 0; i < std::size(kTimerHandler); ++i) {
    machine.ram().Write16(kHandler + 2 * i, kTimerHandler[i]);
  }
  machine.cpu().registers().pc = kCode;
  const uint64_t end = machine.cycle() + kLength;
  for (auto piece = pieces.begin(); machine.cycle() < end;) {
    const uint64_t target = std::min(end, machine.cycle() + *piece);
    machine.RunUntil(target);
    // A run ends at the first instruction boundary from its cycle: at most the longest
    // instruction past it (a division; the VBL handler's MOVEM takes 128 cycles).
    EXPECT_LT(machine.cycle() - target, 200u);
    if (++piece == pieces.end()) piece = pieces.begin();
  }
  const m68k::Registers& r = machine.cpu().registers();
  Outcome outcome{{}, r.d[1], machine.cycle()};
  for (uint32_t a = kLog; a < r.a[0]; ++a) outcome.log.push_back(machine.ram().Read8(a));
  return outcome;
}

TEST(MachineRun, PiecesOfAnyLengthTakeTheInterruptsOfOneLongRun) {
  const Outcome whole = RunInPieces({kLength});
  ASSERT_GT(whole.log.size(), kLength / 400) << "timer A's handler ran";
  const std::initializer_list<uint64_t> pieces[] = {
      {1}, {1, 2, 3, 5, 8, 13, 21, 34, 55, 89}, {261}};
  for (const auto& lengths : pieces) {
    SCOPED_TRACE(*lengths.begin());
    const Outcome cut = RunInPieces(lengths);
    EXPECT_EQ(cut.log, whole.log);
    EXPECT_EQ(cut.loops, whole.loops);
    EXPECT_EQ(cut.cycle, whole.cycle);
  }
}

}  // namespace
}  // namespace engine
