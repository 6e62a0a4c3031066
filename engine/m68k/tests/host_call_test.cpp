// The line F host call hook: handled calls go on after the opcode or where the host jumps;
// declined ones take the line F exception.
#include <gtest/gtest.h>

#include "engine/m68k/tests/test_machine.h"

namespace m68k {
namespace {

using namespace test_support;

TEST(HostCall, HandledCallSeesRegistersAndGoesOn) {
  TestMachine m;
  m.Load({0xF123, 0x7001});  // host call; MOVEQ #1,D0
  uint32_t seen_pc = 0;
  m.host_call = [&](Cpu& cpu, uint16_t opcode) {
    if (opcode != 0xF123) return false;
    seen_pc = cpu.registers().pc;
    cpu.registers().d[1] = 42;
    return true;
  };
  m.Step();
  EXPECT_EQ(seen_pc, TestMachine::kCode + 2);
  EXPECT_EQ(m.cpu.registers().d[1], 42u);
  m.Step();
  EXPECT_EQ(m.cpu.registers().d[0], 1u);
}

TEST(HostCall, HostCanContinueElsewhere) {
  TestMachine m;
  m.Load({0xF000});
  m.Word(0x3000, 0x7005);  // MOVEQ #5,D0
  m.host_call = [](Cpu& cpu, uint16_t) {
    cpu.registers().pc = 0x3000;
    return true;
  };
  m.Step();
  EXPECT_EQ(m.cpu.registers().pc, 0x3000u);
  m.Step();
  EXPECT_EQ(m.cpu.registers().d[0], 5u);
}

TEST(HostCall, DeclinedCallTakesTheLineFException) {
  TestMachine m;
  m.Load({0xF456});
  m.host_call = [](Cpu&, uint16_t) { return false; };
  m.Step();
  const Registers& r = m.cpu.registers();
  EXPECT_EQ(r.pc, TestMachine::Handler(11));
  EXPECT_EQ(m.PeekLong(r.a[7] + 2), TestMachine::kCode);
}

}  // namespace
}  // namespace m68k
