// Instructions whose code words and operands all lie in mapped pages are made at once, their
// bus cycles counted rather than made one by one. Run that way, and word by word through the
// Bus, each must end in the same state at the same cycle, with the same accesses at the same
// cycles in a page a device answers for, wherever the page ends fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/m68k/tests/test_machine.h"

namespace m68k {
namespace {

using namespace test_support;

// The page a device answers for in the partly mapped machine.
constexpr uint32_t kHole = 0x2000;

bool InHole(const Access& a) {
  return a.kind == 'i' || (a.address & ~(Cpu::kPageSize - 1)) == kHole;
}

struct Shape {
  const char* name;
  std::vector<uint16_t> code;
};

// Each shape with a fast path, and a few without; memory operands through A1 (d16 is 4).
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"addi.l #$12348765,4(a1)", {0x06A9, 0x1234, 0x8765, 0x0004}},
      {"subi.b #$12,4(a1)", {0x0429, 0x0012, 0x0004}},
      {"addi.w #$8001,4(a1)", {0x0669, 0x8001, 0x0004}},
      {"addi.w #$8001,(a1)", {0x0651, 0x8001}},
      {"subi.l #$12345678,(a1)+", {0x0499, 0x1234, 0x5678}},
      {"cmpi.b #$12,d1", {0x0C01, 0x0012}},
      {"cmpi.l #$12345678,d1", {0x0C81, 0x1234, 0x5678}},
      {"addi.l #$F2345678,d1", {0x0681, 0xF234, 0x5678}},
      {"andi.w #$F0F0,d1", {0x0241, 0xF0F0}},
      {"addq.w #1,d1", {0x5241}},
      {"subq.l #8,d1", {0x5181}},
      {"addq.l #4,a1", {0x5889}},
      {"subq.w #1,a1", {0x5349}},
      {"addq.w #1,(a1)+", {0x5259}},
      {"subq.l #2,4(a1)", {0x55A9, 0x0004}},
      {"add.w d0,(a1)+", {0xD159}},
      {"eor.l d2,4(a1)", {0xB5A9, 0x0004}},
      {"neg.l (a1)", {0x4491}},
      {"negx.b (a1)", {0x4011}},
      {"clr.b (a1)+", {0x4219}},
      {"clr.b (a7)+", {0x421F}},
      {"not.w 4(a1)", {0x4669, 0x0004}},
      {"add.l (a1)+,d1", {0xD299}},
      {"cmp.w 4(a1),d1", {0xB269, 0x0004}},
      {"and.b (a1),d1", {0xC211}},
      {"or.l #$80000001,d1", {0x82BC, 0x8000, 0x0001}},
      {"cmp.l #$81020304,d1", {0xB2BC, 0x8102, 0x0304}},
      {"sub.w $1ff8.w,d1", {0x9278, 0x1FF8}},
      {"addx.l d1,d2", {0xD581}},
      {"subx.w -(a1),-(a2)", {0x9549}},
      {"move.b (a1),d1", {0x1211}},
      {"move.w d0,(a1)+", {0x32C0}},
      {"move.b (a7)+,(a1)+", {0x12DF}},
      {"move.l (a1)+,d1", {0x2219}},
      {"move.l d0,4(a1)", {0x2340, 0x0004}},
      {"move.w 4(a1),(a1)", {0x32A9, 0x0004}},
      {"move.l (a1)+,(a1)+", {0x22D9}},
      {"move.w a1,(a1)", {0x3289}},
      {"move.l d1,d2", {0x2401}},
      {"move.l a1,d2", {0x2409}},
      {"move.l #$12345678,4(a1)", {0x237C, 0x1234, 0x5678, 0x0004}},
      {"move.b #$80,(a1)+", {0x12FC, 0x0080}},
      {"move.w #$1234,d1", {0x323C, 0x1234}},
      {"move.l $1ff8.w,d1", {0x2238, 0x1FF8}},
      {"movea.l (a1),a2", {0x2451}},
      {"movea.w #$8000,a2", {0x347C, 0x8000}},
      {"movea.l #$12345678,a2", {0x247C, 0x1234, 0x5678}},
      {"movea.w 4(a1),a1", {0x3269, 0x0004}},
      {"lea 4(a1),a2", {0x45E9, 0x0004}},
      {"lea 4(a1,d1.l),a2", {0x45F1, 0x1804}},
      {"lea $8234.w,a2", {0x45F8, 0x8234}},
      {"lea $00123456.l,a2", {0x45F9, 0x0012, 0x3456}},
      {"lea 4(pc),a2", {0x45FA, 0x0004}},
      {"lea -4(pc,d1.w),a2", {0x45FB, 0x10FC}},
  };
  return shapes;
}

// Where the instruction starts: mid-page, and at each word before the end of a mapped page
// followed by another (the fetches cross into it) or by the device's page.
std::vector<uint32_t> CodeAddresses() {
  std::vector<uint32_t> at = {0x1100};
  for (uint32_t a = 0x0FF0; a < 0x1000; a += 2) at.push_back(a);
  for (uint32_t a = kHole - 0x10; a < kHole; a += 2) at.push_back(a);
  return at;
}

// A1: mapped, odd (an address error), in the device's page, across into it or into another
// mapped page, and over the instruction's own words (a write the prefetch must read back).
std::vector<uint32_t> OperandAddresses(uint32_t code) {
  std::vector<uint32_t> at = {0x3100, 0x3101, 0x2100, 0x1FFA, 0x1FFC, 0x1FFE, 0x3FFC, 0x3FFE};
  for (uint32_t k = 0; k <= 10; k += 2) at.push_back(code + k - 4);
  return at;
}

// A fresh machine's memory with two stretches of known words, around the page ends the code
// and the operands are put at.
const std::vector<uint8_t>& Memory() {
  static const std::vector<uint8_t> memory = [] {
    TestMachine m;
    for (uint32_t i = 0; i < 0x800; ++i) m.Word(0x1C00 + 2 * i, uint16_t(0x1111 * i + 7));
    for (uint32_t i = 0; i < 0x800; ++i) m.Word(0x3C00 + 2 * i, uint16_t(0x0F0F * i + 3));
    return m.ram;
  }();
  return memory;
}

struct TwoRuns {
  TestMachine bus, mapped;

  TwoRuns(const Shape& shape, uint32_t code, uint32_t a1, int grid) {
    mapped.cpu.MapMemory(0, kHole, mapped.ram.data(), true);
    const uint32_t above = kHole + Cpu::kPageSize;
    mapped.cpu.MapMemory(above, TestMachine::kRamSize - above, mapped.ram.data() + above, true);
    for (TestMachine* m : {&bus, &mapped}) {
      std::copy(Memory().begin(), Memory().end(), m->ram.begin());
      m->Long(4, code);
      uint32_t a = code;
      for (uint16_t w : shape.code) m->Word(a, w), a += 2;
      m->cpu.SetBusCycleGrid(grid);
      m->cpu.Reset();
      Registers& r = m->cpu.registers();
      for (int i = 0; i < 8; ++i) r.d[i] = 0x81020304u * uint32_t(i + 1);
      for (int i = 0; i < 7; ++i) r.a[i] = 0x3100 + 0x10 * uint32_t(i);
      r.a[1] = a1;
      m->log.clear();
      m->cpu.SetCycles(m->cpu.cycles() + 2);  // off the grid
      m->Step();
    }
  }
};

void ExpectSameEnd(const TwoRuns& run, const std::string& what) {
  const TestMachine &bus = run.bus, &mapped = run.mapped;
  EXPECT_EQ(mapped.cpu.cycles(), bus.cpu.cycles()) << what;
  const Registers &want = bus.cpu.registers(), &got = mapped.cpu.registers();
  EXPECT_EQ(got.pc, want.pc) << what;
  EXPECT_EQ(got.sr, want.sr) << what;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(got.d[i], want.d[i]) << what << " d" << i;
    EXPECT_EQ(got.a[i], want.a[i]) << what << " a" << i;
  }
  EXPECT_EQ(mapped.cpu.prefetch().ir, bus.cpu.prefetch().ir) << what;
  EXPECT_EQ(mapped.cpu.prefetch().irc, bus.cpu.prefetch().irc) << what;
  if (mapped.ram != bus.ram) {
    const auto differs = std::mismatch(mapped.ram.begin(), mapped.ram.end(), bus.ram.begin());
    ADD_FAILURE() << what << ", memory first differs at " << differs.first - mapped.ram.begin();
  }
  std::vector<Access> device;
  for (const Access& a : bus.log) {
    if (InHole(a)) device.push_back(a);
  }
  ASSERT_EQ(mapped.log.size(), device.size()) << what;
  for (size_t i = 0; i < device.size(); ++i) {
    EXPECT_EQ(mapped.log[i].kind, device[i].kind) << what << " access " << i;
    EXPECT_EQ(mapped.log[i].address, device[i].address) << what << " access " << i;
    EXPECT_EQ(mapped.log[i].fc, device[i].fc) << what << " access " << i;
    EXPECT_EQ(mapped.log[i].cycle, device[i].cycle) << what << " access " << i;
  }
}

TEST(InPage, InstructionsMatchTheWordByWordBusSequence) {
  for (const Shape& shape : Shapes()) {
    for (const uint32_t code : CodeAddresses()) {
      for (const uint32_t a1 : OperandAddresses(code)) {
        for (const int grid : {1, 4, 8}) {
          const TwoRuns run(shape, code, a1, grid);
          ExpectSameEnd(run, std::string(shape.name) + " at " + std::to_string(code) + ", a1 " +
                                 std::to_string(a1) + ", grid " + std::to_string(grid));
          if (HasFailure()) return;
        }
      }
    }
  }
}

}  // namespace
}  // namespace m68k
