// Exceptions the single-step files do not reach: address errors on instruction fetch in both
// modes, bus errors from the machine, the double fault, and the documented TAS and TRAPV.
#include <gtest/gtest.h>

#include "engine/m68k/tests/test_machine.h"

namespace m68k {
namespace {

using namespace test_support;

constexpr uint16_t kJmpA0 = 0x4ED0;

struct FetchCase {
  uint16_t sr;
  uint16_t status;  // the frame's first word: opcode bits, read, program space of the mode
};

class FetchAddressError : public ::testing::TestWithParam<FetchCase> {};

// JMP to an odd address: the fault is on the first fetch at the target. 58 clocks as in the
// JMP conformance file; the pushed PC is the JMP's address + 2.
TEST_P(FetchAddressError, StacksTheGroup0Frame) {
  const FetchCase c = GetParam();
  TestMachine m;
  m.Load({0x46FC, c.sr, kJmpA0});
  m.Step();
  m.cpu.registers().a[0] = 0x2001;
  const uint64_t start = m.cpu.cycles();
  m.Step();
  const Registers& r = m.cpu.registers();
  EXPECT_EQ(m.cpu.cycles() - start, 58u);
  EXPECT_EQ(r.pc, TestMachine::Handler(3));
  EXPECT_EQ(r.sr & 0xA000, 0x2000);
  const uint32_t sp = r.a[7];
  EXPECT_EQ(sp, TestMachine::kStack - 14);
  EXPECT_EQ(m.PeekWord(sp), c.status);
  EXPECT_EQ(m.PeekLong(sp + 2), 0x2001u);
  EXPECT_EQ(m.PeekWord(sp + 6), kJmpA0);
  EXPECT_EQ(m.PeekWord(sp + 8), c.sr);
  EXPECT_EQ(m.PeekLong(sp + 10), TestMachine::kCode + 6);
}

INSTANTIATE_TEST_SUITE_P(Modes, FetchAddressError,
                         ::testing::Values(FetchCase{0x2700, 0x4ED6}, FetchCase{0x0700, 0x4ED2}));

TEST(Exception, BusErrorFromTheMachineUsesVector2) {
  TestMachine m;
  m.Load({0x3080});  // MOVE.w D0,(A0)
  m.cpu.registers().a[0] = TestMachine::kFault;
  m.Step();
  const Registers& r = m.cpu.registers();
  EXPECT_EQ(r.pc, TestMachine::Handler(2));
  EXPECT_EQ(m.PeekWord(r.a[7]), (0x3080 & 0xFFE0) | 5);  // a write in supervisor data space
  EXPECT_EQ(m.PeekLong(r.a[7] + 2), TestMachine::kFault);
}

TEST(Exception, FaultWhileStackingTheFrameHalts) {
  TestMachine m;
  m.Load({kJmpA0});
  m.cpu.registers().a[0] = 0x2001;
  m.cpu.registers().a[7] = 0x7001;
  m.Step();
  EXPECT_TRUE(m.cpu.halted());
  const uint64_t until = m.cpu.cycles() + 500;
  EXPECT_EQ(m.cpu.Run(until), until);
  EXPECT_TRUE(m.cpu.halted());
  m.cpu.Reset();
  EXPECT_FALSE(m.cpu.halted());
  EXPECT_EQ(m.cpu.registers().pc, TestMachine::kCode);
}

// TAS: flags from the byte as read, then bit 7 set; 4 clocks on a register, 10 + the operand's
// on memory (its read-modify-write cycle).
TEST(Exception, TasSetsBitSevenAfterTesting) {
  TestMachine m;
  m.Load({0x4AC0, 0x4AD0});
  Registers& r = m.cpu.registers();
  r.d[0] = 0x12345600;
  r.a[0] = 0x2000;
  m.Word(0x2000, 0x8000);
  uint64_t start = m.cpu.cycles();
  m.Step();
  EXPECT_EQ(m.cpu.cycles() - start, 4u);
  EXPECT_EQ(r.d[0], 0x12345680u);
  EXPECT_EQ(r.sr & 0xF, 0x4);  // Z
  start = m.cpu.cycles();
  m.Step();
  EXPECT_EQ(m.cpu.cycles() - start, 14u);
  EXPECT_EQ(m.PeekWord(0x2000), 0x8000);
  EXPECT_EQ(r.sr & 0xF, 0x8);  // N
}

TEST(Exception, TrapvTrapsOnlyWithOverflowSet) {
  for (const bool overflow : {false, true}) {
    TestMachine m;
    m.Load({0x44FC, static_cast<uint16_t>(overflow ? 2 : 0), 0x4E76});  // MOVE #v,CCR; TRAPV
    m.Step();
    const uint64_t start = m.cpu.cycles();
    m.Step();
    const Registers& r = m.cpu.registers();
    EXPECT_EQ(m.cpu.cycles() - start, overflow ? 34u : 4u);
    EXPECT_EQ(r.pc, overflow ? TestMachine::Handler(7) : TestMachine::kCode + 6);
    if (overflow) {
      EXPECT_EQ(m.PeekLong(r.a[7] + 2), TestMachine::kCode + 6);
    }
  }
}

TEST(Exception, PrivilegedInstructionInUserModeUsesVector8) {
  TestMachine m;
  m.Load({0x46FC, 0x0000, 0x4E70});  // MOVE #0,SR (to user mode); RESET
  m.Step();
  m.Step();
  const Registers& r = m.cpu.registers();
  EXPECT_EQ(r.pc, TestMachine::Handler(8));
  EXPECT_EQ(m.PeekLong(r.a[7] + 2), TestMachine::kCode + 4);  // the RESET's own address
  EXPECT_EQ(m.resets, 0);
}

TEST(Exception, TracedStopTakesTheTraceAtOnce) {
  TestMachine m;
  m.Load({0x46FC, 0xA700, 0x4E72, 0x2700, TestMachine::kNop});  // MOVE #$A700,SR; STOP #$2700
  m.Step();
  m.Step();
  const Registers& r = m.cpu.registers();
  EXPECT_FALSE(m.cpu.stopped());
  EXPECT_EQ(r.pc, TestMachine::Handler(9));
  EXPECT_EQ(m.PeekLong(r.a[7] + 2), TestMachine::kCode + 8);
}

TEST(Exception, ResetTakes40ClocksAndLoadsTheVectors) {
  TestMachine m;
  const uint64_t start = m.cpu.cycles();
  m.cpu.Reset();
  EXPECT_EQ(m.cpu.cycles() - start, 40u);
  EXPECT_EQ(m.cpu.registers().a[7], TestMachine::kStack);
  EXPECT_EQ(m.cpu.registers().pc, TestMachine::kCode);
  EXPECT_EQ(m.cpu.registers().sr, 0x2700);
}

}  // namespace
}  // namespace m68k
