// Where each bus cycle of an instruction falls, as a device behind the Bus sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/m68k/tests/test_machine.h"

namespace m68k {
namespace {

using namespace test_support;

struct Expected {
  char kind;
  uint32_t address;
  uint64_t offset;  // clocks after the instruction began
};

void ExpectAccesses(const TestMachine& m, uint64_t start, const std::vector<Expected>& want) {
  ASSERT_EQ(m.log.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(m.log[i].kind, want[i].kind) << i;
    EXPECT_EQ(m.log[i].address, want[i].address) << i;
    EXPECT_EQ(m.log[i].cycle - start, want[i].offset) << i;
  }
}

constexpr uint32_t kCode = TestMachine::kCode;
constexpr uint32_t kIo = 0x2000;

TEST(BusTiming, MoveToAbsoluteLongWritesAfterItsExtensionWords) {
  TestMachine m;
  m.Load({0x33C0, 0x0000, kIo, TestMachine::kNop});  // MOVE.w D0,(kIo).l
  const uint64_t start = m.cpu.cycles();
  m.Step();
  EXPECT_EQ(m.cpu.cycles() - start, 16u);
  ExpectAccesses(m, start,
                 {{'r', kCode + 4, 0}, {'r', kCode + 6, 4}, {'w', kIo, 8}, {'r', kCode + 8, 12}});
  EXPECT_EQ(m.log[2].fc, FunctionCode::kSupervisorData);
  EXPECT_EQ(m.log[0].fc, FunctionCode::kSupervisorProgram);
}

TEST(BusTiming, ReadModifyWritePrefetchesBeforeWritingBack) {
  TestMachine m;
  m.Load({0xD150});  // ADD.w D0,(A0)
  m.cpu.registers().a[0] = kIo;
  const uint64_t start = m.cpu.cycles();
  m.Step();
  EXPECT_EQ(m.cpu.cycles() - start, 12u);
  ExpectAccesses(m, start, {{'r', kIo, 0}, {'r', kCode + 4, 4}, {'w', kIo, 8}});
}

// MULU: 38 + 2 per one bit of the source; the next instruction's bus cycle starts after it.
TEST(BusTiming, MultiplyTimeFollowsTheSourceBits) {
  for (const uint16_t source : {uint16_t{0}, uint16_t{0x0101}, uint16_t{0xFFFF}}) {
    TestMachine m;
    m.Load({0xC0C1, TestMachine::kNop});  // MULU D1,D0
    m.cpu.registers().d[1] = source;
    const uint64_t start = m.cpu.cycles();
    m.Step();
    const int ones = __builtin_popcount(source);
    EXPECT_EQ(m.cpu.cycles() - start, 38u + 2u * static_cast<unsigned>(ones));
    m.Step();
    EXPECT_EQ(m.log.back().cycle - start, 38u + 2u * static_cast<unsigned>(ones));
  }
}

// Shifts by a register count: 6 + 2n for a word, n up to 63.
TEST(BusTiming, ShiftTimeFollowsTheCount) {
  for (const uint32_t count : {0u, 1u, 17u, 63u}) {
    TestMachine m;
    m.Load({0xE368});  // LSL.w D1,D0
    m.cpu.registers().d[1] = count;
    const uint64_t start = m.cpu.cycles();
    m.Step();
    EXPECT_EQ(m.cpu.cycles() - start, 6u + 2 * count);
  }
}

TEST(BusTiming, MovemWritesOneWordPerRegister) {
  TestMachine m;
  m.Load({0x48A0, 0xC000});  // MOVEM.w D0-D1,-(A0)
  m.cpu.registers().a[0] = kIo + 4;
  const uint64_t start = m.cpu.cycles();
  m.Step();
  EXPECT_EQ(m.cpu.cycles() - start, 16u);
  ExpectAccesses(m, start,
                 {{'r', kCode + 4, 0}, {'w', kIo + 2, 4}, {'w', kIo, 8}, {'r', kCode + 6, 12}});
}

// A slow device stretches its own bus cycle; what follows moves back by as much.
TEST(BusTiming, WaitStatesFromTheMachineDelayWhatFollows) {
  TestMachine m;
  m.Load({0x3080, TestMachine::kNop});  // MOVE.w D0,(A0)
  m.cpu.registers().a[0] = kIo;
  m.write_hook = [&](uint32_t address) {
    if (address == kIo) m.cpu.AddWaitStates(6);
  };
  const uint64_t start = m.cpu.cycles();
  m.Step();
  EXPECT_EQ(m.cpu.cycles() - start, 8u + 6u);
  ExpectAccesses(m, start, {{'w', kIo, 0}, {'r', kCode + 4, 10}});
}

// A device that stretches every byte write by `wait` clocks and faults on one address.
class SlowByteDevice : public TestMachine {
 public:
  void Write8(uint32_t address, uint8_t v, FunctionCode fc, uint64_t cycle, bool& fault) override {
    TestMachine::Write8(address, v, fc, cycle, fault);
    fault = fault || address == fault_at;
    cpu.AddWaitStates(wait);
  }
  int wait = 0;
  uint32_t fault_at = 0;
};

constexpr uint16_t kMovepWordD0 = 0x0188;  // MOVEP.w D0,0(A0)
constexpr uint16_t kMovepLongD0 = 0x01C8;  // MOVEP.l D0,0(A0)

// MOVEP to a device: each byte's bus cycle waits for the one before, its wait states and the
// grid; where the bytes run into a mapped page, only those before it reach the device.
TEST(BusTiming, MovepBytesReachTheDeviceOneAfterAnother) {
  struct Case {
    const char* name;
    uint16_t opcode;
    uint32_t a0;
    int grid, wait;
    std::vector<Expected> want;
    uint64_t clocks;
  };
  const std::vector<Case> cases = {
      {"movep.w",
       kMovepWordD0,
       kIo,
       1,
       0,
       {{'r', kCode + 4, 0}, {'w', kIo, 4}, {'w', kIo + 2, 8}, {'r', kCode + 6, 12}},
       16},
      {"movep.w with waits",
       kMovepWordD0,
       kIo,
       1,
       2,
       {{'r', kCode + 4, 0}, {'w', kIo, 4}, {'w', kIo + 2, 10}, {'r', kCode + 6, 16}},
       20},
      {"movep.w with waits on a 4-clock grid",
       kMovepWordD0,
       kIo,
       4,
       2,
       {{'r', kCode + 4, 0}, {'w', kIo, 4}, {'w', kIo + 2, 12}, {'r', kCode + 6, 20}},
       24},
      {"movep.l with waits on a 4-clock grid",
       kMovepLongD0,
       kIo,
       4,
       2,
       {{'r', kCode + 4, 0},
        {'w', kIo, 4},
        {'w', kIo + 2, 12},
        {'w', kIo + 4, 20},
        {'w', kIo + 6, 28},
        {'r', kCode + 6, 36}},
       40},
      {"movep.l into a mapped page",
       kMovepLongD0,
       0x2FFC,
       1,
       0,
       {{'r', kCode + 4, 0}, {'w', 0x2FFC, 4}, {'w', 0x2FFE, 8}, {'r', kCode + 6, 20}},
       24},
  };
  for (const Case& c : cases) {
    SlowByteDevice m;
    m.cpu.MapMemory(0x3000, Cpu::kPageSize, m.ram.data() + 0x3000, true);
    m.cpu.SetBusCycleGrid(c.grid);
    m.Load({c.opcode, 0x0000, TestMachine::kNop});
    m.cpu.SetCycles(m.cpu.cycles() / 4 * 4);
    m.wait = c.wait;
    m.cpu.registers().d[0] = 0x11223344;
    m.cpu.registers().a[0] = c.a0;
    const uint64_t start = m.cpu.cycles();
    m.Step();
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m.cpu.cycles() - start, c.clocks);
    ExpectAccesses(m, start, c.want);
    const std::vector<uint8_t> bytes = c.opcode == kMovepLongD0
                                           ? std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44}
                                           : std::vector<uint8_t>{0x33, 0x44};
    for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(m.ram[c.a0 + 2 * i], bytes[i]) << i;
  }
}

// A bus error on MOVEP's second byte: the first has been written, the frame names the second.
TEST(BusTiming, MovepFaultOnALaterByteNamesThatByte) {
  SlowByteDevice m;
  m.Load({kMovepWordD0, 0x0000});
  m.fault_at = kIo + 2;
  m.cpu.registers().d[0] = 0x3344;
  m.cpu.registers().a[0] = kIo;
  m.Step();
  const Registers& r = m.cpu.registers();
  EXPECT_EQ(r.pc, TestMachine::Handler(2));
  EXPECT_EQ(m.PeekWord(r.a[7]), (kMovepWordD0 & 0xFFE0) | 5);  // a write in supervisor data
  EXPECT_EQ(m.PeekLong(r.a[7] + 2), kIo + 2);
  EXPECT_EQ(m.ram[kIo], 0x33);
  ASSERT_GE(m.log.size(), 3u);
  EXPECT_EQ(m.log[1].address, kIo);
  EXPECT_EQ(m.log[2].address, kIo + 2);
}

// A bus that makes a MOVEP's whole run itself is handed its address, value and size and the
// start of the first byte's bus cycle, with the grid; the instruction goes on, on the grid, from
// the end the bus returns.
TEST(BusTiming, ABusThatTakesAMovepRunSetsWhereTheInstructionGoesOn) {
  struct Run {
    uint32_t address, value;
    int bytes;
    FunctionCode fc;
    uint64_t cycle, gridMask;
  };
  class RunTaker : public TestMachine {
   public:
    uint64_t WriteAlternate(uint32_t address, uint32_t value, int bytes, FunctionCode fc,
                            uint64_t cycle, uint64_t gridMask) override {
      runs.push_back({address, value, bytes, fc, cycle, gridMask});
      return cycle + 30;
    }
    std::vector<Run> runs;
  };
  for (const uint16_t opcode : {kMovepWordD0, kMovepLongD0}) {
    SCOPED_TRACE(opcode);
    RunTaker m;
    m.cpu.SetBusCycleGrid(4);
    m.Load({opcode, 0x0010, TestMachine::kNop});  // 16(A0)
    m.cpu.SetCycles(m.cpu.cycles() / 4 * 4);
    m.cpu.registers().d[0] = 0x11223344;
    m.cpu.registers().a[0] = kIo;
    const uint64_t start = m.cpu.cycles();
    m.Step();
    ASSERT_EQ(m.runs.size(), 1u);
    const Run& run = m.runs[0];
    EXPECT_EQ(run.address, kIo + 0x10);
    EXPECT_EQ(run.value, 0x11223344u);
    EXPECT_EQ(run.bytes, opcode == kMovepLongD0 ? 4 : 2);
    EXPECT_EQ(run.fc, FunctionCode::kSupervisorData);
    EXPECT_EQ(run.cycle - start, 4u);
    EXPECT_EQ(run.gridMask, 3u);
    EXPECT_EQ(m.cpu.cycles() - start, 40u);  // the prefetch waits from 34 for the grid's 36
    ExpectAccesses(m, start, {{'r', kCode + 4, 0}, {'r', kCode + 6, 36}});
  }
}

// On a 4-clock grid the 2 idle clocks of EXG push the next fetch to the following slot.
TEST(BusTiming, GridDelaysAccessesToItsSlots) {
  for (const int grid : {1, 4}) {
    TestMachine m;
    m.cpu.SetBusCycleGrid(grid);
    m.Load({0xC141, TestMachine::kNop, TestMachine::kNop});  // EXG D0,D1
    m.cpu.SetCycles(m.cpu.cycles() / 4 * 4);
    const uint64_t start = m.cpu.cycles();
    m.Step();
    m.Step();
    EXPECT_EQ(m.log[1].cycle - start, grid == 4 ? 8u : 6u) << grid;
  }
}

// In mapped RAM a MOVEM or a long that stays in one page is made at once; through the Bus it is
// made word by word. Both must end at the same cycle with the same registers and memory, on any
// grid, and also where the words cross into the next page.
TEST(BusTiming, MappedRamMatchesTheWordByWordBusSequence) {
  struct Case {
    const char* name;
    std::vector<uint16_t> code;
    uint32_t a1;
  };
  const std::vector<Case> cases = {
      {"movem.l d0-d3/a0/a7,-(a7)", {0x48E7, 0xF081}, 0},
      {"movem.w d1/d5/a2,-(a2)", {0x48A2, 0x4420}, 0},
      {"movem.l d0-d3/a1,(a1)", {0x48D1, 0x020F}, 0x3000},
      {"movem.l d0-a6,(a1) across a page", {0x48D1, 0x7FFF}, 0x2FE0},
      {"movem.l d2/a4,-8(a1)", {0x48E9, 0x1004, 0xFFF8}, 0x3010},
      {"movem.w (a1)+,d0-d2/a1/a3", {0x4C99, 0x0A07}, 0x3000},
      {"movem.l (a1),d0-d7", {0x4CD1, 0x00FF}, 0x3000},
      {"movem.l 4(a1),d0/a0 into the next page", {0x4CE9, 0x0101, 0x0004}, 0x2FF8},
      {"movem.l (a1)+,d0-d1 to the end of a page", {0x4CD9, 0x0003}, 0x2FF8},
      {"movem.l (a1)+,d0-d7/a0-a6 across a page", {0x4CD9, 0x7FFF}, 0x2FC0},
      {"move.l (a1),d0", {0x2011}, 0x3000},
      {"move.l (a1),d0 across a page", {0x2011}, 0x2FFE},
      {"move.l d3,-(a1) across a page", {0x2303}, 0x3002},
      {"addi.l #$12345678,(a1)", {0x0691, 0x1234, 0x5678}, 0x3000},
      {"addi.l #$12345678,(a1) across a page", {0x0691, 0x1234, 0x5678}, 0x2FFE},
      {"pea (a1)", {0x4851}, 0x3000},
      {"move.l (a1),4(a1) across a page", {0x2351, 0x0004}, 0x2FFA},
      {"addq.w #1,(a1)+", {0x5259}, 0x3000},
      {"addq.l #1,(a1)+", {0x5299}, 0x3000},
      {"neg.l -(a1) across a page", {0x44A1}, 0x3002},
      {"clr.l (a1)", {0x4291}, 0x3000},
      {"bchg #3,(a1)", {0x0851, 0x0003}, 0x3001},
      {"add.w d3,(a1)", {0xD751}, 0x3000},
      {"eor.l d2,4(a1)", {0xB5A9, 0x0004}, 0x3000},
      {"subi.b #$12,3(a1)", {0x0429, 0x0012, 0x0003}, 0x3000},
      {"st (a1)", {0x50D1}, 0x3000},
      {"lsl.w (a1)", {0xE3D1}, 0x3000},
      {"nbcd (a1)", {0x4811}, 0x3000},
      {"addx.l -(a0),-(a1) across a page", {0xD388}, 0x3002},
      {"bra.s *+4", {0x6002}, 0},
      {"jmp (a1)", {0x4ED1}, 0x3000},
      {"jmp (a1) across a page", {0x4ED1}, 0x2FFE},
      {"jsr 2(a1)", {0x4EA9, 0x0002}, 0x3000},
  };
  for (const Case& c : cases) {
    for (const int grid : {1, 4, 8}) {
      TestMachine bus, mapped;
      mapped.cpu.MapMemory(0, TestMachine::kRamSize, mapped.ram.data(), true);
      for (TestMachine* m : {&bus, &mapped}) {
        for (uint32_t i = 0; i < 0x100; ++i) m->Word(0x2F00 + 2 * i, uint16_t(0x1111 * i + 7));
        uint32_t a = kCode;
        for (uint16_t w : c.code) m->Word(a, w), a += 2;
        m->Word(a, TestMachine::kNop);
        m->cpu.SetBusCycleGrid(grid);
        m->cpu.Reset();
        Registers& r = m->cpu.registers();
        for (int i = 0; i < 8; ++i) r.d[i] = 0x01020304u * uint32_t(i + 1);
        for (int i = 0; i < 7; ++i) r.a[i] = 0x3100 + 0x10 * uint32_t(i);
        r.a[1] = c.a1;
        m->cpu.SetCycles(m->cpu.cycles() + 2);  // off the grid
        m->Step();
      }
      EXPECT_EQ(mapped.cpu.cycles(), bus.cpu.cycles()) << c.name << ", grid " << grid;
      for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(mapped.cpu.registers().d[i], bus.cpu.registers().d[i]) << c.name << " d" << i;
        EXPECT_EQ(mapped.cpu.registers().a[i], bus.cpu.registers().a[i]) << c.name << " a" << i;
      }
      EXPECT_EQ(mapped.ram, bus.ram) << c.name;
    }
  }
}

// MOVEM to registers reads one word past its last: where the registers end a mapped page, that
// read reaches what lies beyond, a device or a bus error, as it does word by word.
TEST(BusTiming, MovemsExtraReadAfterAMappedPageReachesTheBus) {
  struct Case {
    const char* name;
    uint32_t page;  // mapped, with the registers in its last 8 bytes
  };
  const Case cases[] = {{"a device", 0x2000},
                        {"a bus error", TestMachine::kFault - Cpu::kPageSize}};
  for (const Case& c : cases) {
    TestMachine bus, mapped;
    mapped.cpu.MapMemory(c.page, Cpu::kPageSize, mapped.ram.data() + c.page % TestMachine::kRamSize,
                         true);
    for (TestMachine* m : {&bus, &mapped}) {
      m->Load({0x4CD1, 0x0003});  // movem.l (a1),d0-d1
      m->cpu.registers().a[1] = c.page + Cpu::kPageSize - 8;
      m->Step();
    }
    const uint32_t beyond = c.page + Cpu::kPageSize;
    const auto reads_beyond = [beyond](const Access& a) { return a.address == beyond; };
    const auto read = std::find_if(mapped.log.begin(), mapped.log.end(), reads_beyond);
    ASSERT_NE(read, mapped.log.end()) << c.name;
    EXPECT_EQ(read->cycle, std::find_if(bus.log.begin(), bus.log.end(), reads_beyond)->cycle)
        << c.name;
    EXPECT_EQ(mapped.cpu.cycles(), bus.cpu.cycles()) << c.name;
    EXPECT_EQ(mapped.cpu.registers().pc, bus.cpu.registers().pc) << c.name;
  }
}

// An interrupt and the RTE that ends it make their frame at once in mapped RAM: the same
// cycles, the acknowledge at the same moment and the same memory as word by word through the
// Bus, on any grid, also with a frame that crosses into the next page.
TEST(BusTiming, MappedFramesMatchTheWordByWordBusSequence) {
  constexpr uint16_t kRte = 0x4E73;
  for (const uint32_t ssp : {0x3100u, 0x3004u, 0x3002u}) {
    for (const int grid : {1, 4, 8}) {
      TestMachine bus, mapped;
      mapped.cpu.MapMemory(0, TestMachine::kRamSize, mapped.ram.data(), true);
      for (TestMachine* m : {&bus, &mapped}) {
        m->Word(TestMachine::Handler(26), kRte);  // the level 2 autovector's handler
        m->Load({TestMachine::kNop, TestMachine::kNop});
        m->cpu.SetBusCycleGrid(grid);
        m->cpu.registers().a[7] = ssp;
        m->cpu.registers().sr = 0x2000;
        m->cpu.SetCycles(m->cpu.cycles() + 2);  // off the grid
        m->cpu.SetInterruptLevel(2);
        m->Step();
        m->cpu.SetInterruptLevel(0);
        m->Step();
      }
      const auto acknowledge = [](const TestMachine& m) {
        const auto i =
            std::find_if(m.log.begin(), m.log.end(), [](const Access& a) { return a.kind == 'i'; });
        return i == m.log.end() ? ~uint64_t{0} : i->cycle;
      };
      EXPECT_EQ(acknowledge(mapped), acknowledge(bus)) << ssp << ", grid " << grid;
      EXPECT_EQ(mapped.cpu.cycles(), bus.cpu.cycles()) << ssp << ", grid " << grid;
      EXPECT_EQ(mapped.cpu.registers().pc, bus.cpu.registers().pc) << ssp;
      EXPECT_EQ(mapped.cpu.registers().a[7], bus.cpu.registers().a[7]) << ssp;
      EXPECT_EQ(mapped.cpu.registers().sr, bus.cpu.registers().sr) << ssp;
      EXPECT_EQ(mapped.ram, bus.ram) << ssp;
    }
  }
}

// RTE reads its frame and refills the queue at once when both lie in mapped RAM: the same
// cycles, registers and memory as word by word through the Bus, on any grid, also when the
// refill crosses a page end, the stacked PC is odd (an address error) or SR leaves supervisor.
TEST(BusTiming, MappedReturnsMatchTheWordByWordBusSequence) {
  constexpr uint16_t kRte = 0x4E73;
  constexpr uint32_t kFrame = 0x3100;
  struct Case {
    const char* name;
    uint32_t pc;
    uint16_t sr;
  };
  const Case cases[] = {
      {"InOnePage", 0x2800, 0x2700},
      {"AcrossAPageEnd", 0x2FFE, 0x2700},
      {"OddPc", 0x2801, 0x2700},
      {"ToUserMode", 0x2800, 0x0004},
  };
  for (const Case& c : cases) {
    for (const int grid : {1, 4, 8}) {
      TestMachine bus, mapped;
      mapped.cpu.MapMemory(0, TestMachine::kRamSize, mapped.ram.data(), true);
      for (TestMachine* m : {&bus, &mapped}) {
        m->Load({kRte});
        for (uint32_t i = 0; i < 4; ++i) m->Word((c.pc & ~1u) + 2 * i, uint16_t(0x7000 + i));
        m->Word(kFrame, c.sr);
        m->Long(kFrame + 2, c.pc);
        m->cpu.SetBusCycleGrid(grid);
        m->cpu.registers().a[7] = kFrame;
        m->cpu.SetCycles(m->cpu.cycles() + 2);  // off the grid
        m->Step();
      }
      EXPECT_EQ(mapped.cpu.cycles(), bus.cpu.cycles()) << c.name << ", grid " << grid;
      EXPECT_EQ(mapped.cpu.registers().pc, bus.cpu.registers().pc) << c.name;
      EXPECT_EQ(mapped.cpu.prefetch().ir, bus.cpu.prefetch().ir) << c.name;
      EXPECT_EQ(mapped.cpu.prefetch().irc, bus.cpu.prefetch().irc) << c.name;
      EXPECT_EQ(mapped.cpu.registers().a[7], bus.cpu.registers().a[7]) << c.name;
      EXPECT_EQ(mapped.cpu.registers().sr, bus.cpu.registers().sr) << c.name;
      EXPECT_EQ(mapped.ram, bus.ram) << c.name;
    }
  }
}

// The processor keeps the page it fetches from; a change of the mapping must not leave it
// fetching from the old memory.
TEST(BusTiming, FetchesFollowAChangedMapping) {
  TestMachine m;
  std::vector<uint8_t> other(Cpu::kPageSize, 0x4E);  // a page of 0x4E4E words
  m.cpu.MapMemory(0, TestMachine::kRamSize, m.ram.data(), true);
  m.Load({TestMachine::kNop, TestMachine::kNop, TestMachine::kNop, TestMachine::kNop});
  m.Step();
  EXPECT_TRUE(m.log.empty());
  m.cpu.MapMemory(kCode & ~(Cpu::kPageSize - 1), Cpu::kPageSize, other.data(), false);
  m.Step();
  EXPECT_EQ(m.cpu.prefetch().irc, 0x4E4E);
  m.cpu.UnmapMemory(kCode & ~(Cpu::kPageSize - 1), Cpu::kPageSize);
  m.Step();
  ASSERT_FALSE(m.log.empty());
  EXPECT_EQ(m.log.back().kind, 'r');
  EXPECT_EQ(m.log.back().address, kCode + 8);
}

// The program counter keeps an upper byte that the address bus does not carry: whatever it is,
// the fetches come from the same memory and follow a change of the mapping.
TEST(BusTiming, FetchesFollowAChangedMappingWhateverTheUpperByte) {
  constexpr uint32_t kLow = 0x800;  // in page 0
  for (const uint32_t upper : {0x00000000u, 0x01000000u, 0x80000000u, 0xFF000000u}) {
    TestMachine m;
    std::vector<uint8_t> other(Cpu::kPageSize, 0x4E);  // a page of 0x4E4E words
    m.cpu.MapMemory(0, TestMachine::kRamSize, m.ram.data(), true);
    for (uint32_t a = kLow; a < kLow + 16; a += 2) m.Word(a, TestMachine::kNop);
    m.Load({TestMachine::kNop});
    m.cpu.registers().pc = upper | kLow;
    m.Step();
    m.cpu.MapMemory(0, Cpu::kPageSize, other.data(), false);
    m.Step();
    EXPECT_EQ(m.cpu.prefetch().irc, 0x4E4E) << std::hex << upper;
    m.cpu.UnmapMemory(0, Cpu::kPageSize);
    m.Step();
    ASSERT_FALSE(m.log.empty()) << std::hex << upper;
    EXPECT_EQ(m.log.back().address, kLow + 6) << std::hex << upper;
    EXPECT_EQ(m.cpu.registers().pc, upper | (kLow + 4)) << std::hex << upper;
  }
}

// A page mapped for reading only sends the write of a read-modify-write to the Bus.
TEST(BusTiming, ReadModifyWriteOfAReadOnlyPageWritesThroughTheBus) {
  for (const uint16_t opcode : {0x5251, 0x5291, 0x4611, 0x0651}) {  // addq.w/.l, not.b, addi.w
    TestMachine m;
    m.cpu.MapMemory(0x3000, Cpu::kPageSize, m.ram.data() + 0x3000, false);
    m.Load({opcode, 0x0001, TestMachine::kNop});
    m.cpu.registers().a[1] = 0x3000;
    m.Step();
    const auto written = std::find_if(m.log.begin(), m.log.end(), [](const Access& a) {
      return a.kind == 'w' && a.address == 0x3000;
    });
    EXPECT_NE(written, m.log.end()) << std::hex << opcode;
  }
}

}  // namespace
}  // namespace m68k
