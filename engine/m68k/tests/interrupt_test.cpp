// Interrupts: the level input against the mask, level 7's edge, both kinds of acknowledge with
// their timing, and their order against trace, traps and STOP.
#include <gtest/gtest.h>

#include "engine/m68k/tests/test_machine.h"

namespace m68k {
namespace {

using namespace test_support;

constexpr uint16_t kMoveToSr = 0x46FC;
constexpr uint16_t kStop = 0x4E72;

struct MaskCase {
  uint16_t sr;
  int level;
  bool taken;
};

class InterruptMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(InterruptMask, TakenOnlyAboveTheMaskExceptLevelSeven) {
  const MaskCase c = GetParam();
  TestMachine m;
  m.Load({kMoveToSr, c.sr, TestMachine::kNop, TestMachine::kNop});
  m.Step();
  m.cpu.SetInterruptLevel(c.level);
  m.Step();
  const Registers& r = m.cpu.registers();
  if (!c.taken) {
    EXPECT_EQ(r.pc, TestMachine::kCode + 6);
    EXPECT_TRUE(m.acknowledged.empty());
    return;
  }
  EXPECT_EQ(r.pc, TestMachine::Handler(24 + c.level));
  EXPECT_EQ(r.sr, 0x2000 | c.level << 8);
  EXPECT_EQ(r.a[7], TestMachine::kStack - 6);
  EXPECT_EQ(m.PeekWord(r.a[7]), c.sr);
  EXPECT_EQ(m.PeekLong(r.a[7] + 2), TestMachine::kCode + 4);
}

INSTANTIATE_TEST_SUITE_P(Levels, InterruptMask,
                         ::testing::Values(MaskCase{0x2300, 3, false}, MaskCase{0x2300, 4, true},
                                           MaskCase{0x2000, 1, true}, MaskCase{0x2600, 5, false},
                                           MaskCase{0x2700, 6, false}, MaskCase{0x2700, 7, true},
                                           MaskCase{0x0300, 5, true}));

TEST(Interrupt, LevelSevenIsTakenOnEachRisingEdgeOnly) {
  TestMachine m;
  m.Load({TestMachine::kNop});
  m.cpu.SetInterruptLevel(7);
  m.Step();
  EXPECT_EQ(m.cpu.registers().pc, TestMachine::Handler(31));
  m.Step();  // the handler's NOP runs although the level is still 7 and the mask is 7
  EXPECT_EQ(m.acknowledged.size(), 1u);
  m.cpu.SetInterruptLevel(0);
  m.cpu.SetInterruptLevel(7);
  m.Step();
  EXPECT_EQ(m.acknowledged.size(), 2u);
}

TEST(Interrupt, VectoredAcknowledgeTakes44ClocksWithItsBusOrder) {
  TestMachine m;
  m.acknowledge_answer = 0x30;
  m.Load({TestMachine::kNop});
  m.cpu.registers().sr = 0x2000;
  m.cpu.SetInterruptLevel(6);
  const uint64_t start = m.cpu.cycles();
  m.Step();
  EXPECT_EQ(m.cpu.cycles() - start, 44u);
  EXPECT_EQ(m.cpu.registers().pc, TestMachine::Handler(0x30));
  ASSERT_EQ(m.log.size(), 8u);
  const char kinds[] = "wiwwrrrr";
  for (size_t i = 0; i < m.log.size(); ++i) EXPECT_EQ(m.log[i].kind, kinds[i]) << i;
  EXPECT_EQ(m.log[0].cycle - start, 6u);   // PC low word pushed after 6 idle clocks
  EXPECT_EQ(m.log[1].cycle - start, 10u);  // then the acknowledge cycle
  EXPECT_EQ(m.log[1].address, 6u);
  EXPECT_EQ(m.log[4].address, 0x30u * 4);
}

TEST(Interrupt, AutovectorWaitsForTheEClock) {
  for (int skew = 0; skew < 10; ++skew) {
    TestMachine m;
    m.Load({TestMachine::kNop});
    m.cpu.registers().sr = 0x2000;
    m.cpu.SetCycles(m.cpu.cycles() + static_cast<uint64_t>(skew));
    m.cpu.SetInterruptLevel(4);
    const uint64_t start = m.cpu.cycles();
    m.Step();
    const uint64_t taken = m.cpu.cycles() - start;
    EXPECT_GE(taken, 56u) << skew;
    EXPECT_LE(taken, 65u) << skew;
    EXPECT_EQ(m.cpu.registers().pc, TestMachine::Handler(28));
  }
}

TEST(Interrupt, SpuriousAnswerUsesVector24) {
  TestMachine m;
  m.acknowledge_answer = Bus::kSpurious;
  m.Load({TestMachine::kNop});
  m.cpu.registers().sr = 0x2000;
  m.cpu.SetInterruptLevel(2);
  m.Step();
  EXPECT_EQ(m.cpu.registers().pc, TestMachine::Handler(24));
}

// Raises the interrupt level from inside an instruction, as a device would; `handled` says
// whether the line F opcode carries on or takes its exception.
void RaiseDuringHostCall(TestMachine& m, int level, bool handled) {
  m.host_call = [level, handled](Cpu& cpu, uint16_t) {
    cpu.SetInterruptLevel(level);
    return handled;
  };
}

// Both pending after a traced instruction: trace is processed first, and the interrupt comes
// before the trace handler's first instruction, so its frame holds that handler's address.
TEST(Interrupt, TraceComesFirstThenTheInterrupt) {
  TestMachine m;
  m.Load({kMoveToSr, 0xA300, 0xF001, TestMachine::kNop});
  RaiseDuringHostCall(m, 5, true);
  m.Step();
  m.Step();
  EXPECT_EQ(m.cpu.registers().pc, TestMachine::Handler(9));
  m.Step();
  const Registers& r = m.cpu.registers();
  EXPECT_EQ(r.pc, TestMachine::Handler(29));
  EXPECT_EQ(m.PeekLong(r.a[7] + 2), TestMachine::Handler(9));
  EXPECT_EQ(m.PeekLong(r.a[7] + 8), TestMachine::kCode + 6);  // the trace frame below it
}

TEST(Interrupt, RaisedDuringAnExceptionPreemptsItsHandler) {
  TestMachine m;
  m.Load({kMoveToSr, 0x2300, 0xF001});
  RaiseDuringHostCall(m, 4, false);
  m.Step();
  m.Step();
  EXPECT_EQ(m.cpu.registers().pc, TestMachine::Handler(11));
  m.Step();
  EXPECT_EQ(m.cpu.registers().pc, TestMachine::Handler(28));
  EXPECT_EQ(m.PeekLong(m.cpu.registers().a[7] + 2), TestMachine::Handler(11));
}

TEST(Interrupt, StopWaitsUntilALevelAboveItsMask) {
  TestMachine m;
  m.Load({kStop, 0x2500, TestMachine::kNop});
  m.Step();
  EXPECT_TRUE(m.cpu.stopped());
  const uint64_t until = m.cpu.cycles() + 1000;
  EXPECT_EQ(m.cpu.Run(until), until);
  m.cpu.SetInterruptLevel(5);
  m.cpu.Run(until + 100);
  EXPECT_TRUE(m.cpu.stopped());
  m.cpu.SetInterruptLevel(6);
  m.Step();
  const Registers& r = m.cpu.registers();
  EXPECT_FALSE(m.cpu.stopped());
  EXPECT_EQ(r.pc, TestMachine::Handler(30));
  EXPECT_EQ(m.PeekWord(r.a[7]), 0x2500);
  EXPECT_EQ(m.PeekLong(r.a[7] + 2), TestMachine::kCode + 4);  // the instruction after STOP
}

}  // namespace
}  // namespace m68k
