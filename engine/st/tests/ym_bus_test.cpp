// The YM-2149 as the 68000 reaches it through the machine's bus: which accesses select a
// register, which write it, what reads return, and what the register trace counts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/st/machine.h"

namespace engine {
namespace {

class NoHost final : public HostCallListener {
 public:
  void OnHostCall(uint16_t, m68k::Cpu&) override {}
};

struct Rig {
  NoHost host;
  StepKernel kernel = Resampler::MakeKernel();
  Machine machine{44100, host, kernel};

  void Write(uint32_t address, int size, uint16_t value) {
    WriteAt(address, size, value, machine.cycle());
  }
  void WriteAt(uint32_t address, int size, uint16_t value, uint64_t cycle) {
    bool fault = false;
    const auto fc = m68k::FunctionCode::kSupervisorData;
    if (size == 1) {
      machine.Write8(address, uint8_t(value), fc, cycle, fault);
    } else {
      machine.Write16(address, value, fc, cycle, fault);
    }
    EXPECT_FALSE(fault) << std::hex << address;
  }
  uint16_t Read(uint32_t address, int size) {
    bool fault = false;
    const auto fc = m68k::FunctionCode::kSupervisorData;
    const uint16_t value = size == 1 ? machine.Read8(address, fc, machine.cycle(), fault)
                                     : machine.Read16(address, fc, machine.cycle(), fault);
    EXPECT_FALSE(fault) << std::hex << address;
    return value;
  }
};

struct WriteCase {
  const char* what;
  uint32_t select, data;
  int size;  // of both accesses; a word carries the value in its upper byte
};

// A byte write drives the byte on both halves of the data bus, so the YM on the upper half
// takes a byte at an odd address as it takes the even one.

TEST(YmBus, SelectAndDataAreDecodedFromA1AndTheUpperByte) {
  const WriteCase cases[] = {
      {"bytes at the even addresses", 0xFF8800, 0xFF8802, 1},
      {"mirrors up to 0xFF88FF", 0xFF88FC, 0xFF88FE, 1},
      {"words", 0xFF8800, 0xFF8802, 2},
      {"word mirrors", 0xFF8844, 0xFF88F6, 2},
      {"bytes at the odd addresses", 0xFF8801, 0xFF8803, 1},
      {"odd mirrors", 0xFF88A5, 0xFF88FF, 1},
      {"even select, odd data", 0xFF8800, 0xFF8803, 1},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    const uint16_t shift = c.size == 2 ? 8 : 0;
    rig.Write(c.select, c.size, uint16_t(10 << shift));
    rig.Write(c.data, c.size, uint16_t(0x1f << shift));
    EXPECT_EQ(rig.machine.sound().YmRegister(10), 0x1f);
  }
}

// The YM's range is decoded before the rest of the table; the addresses either side of it are
// not the YM's: below it nothing answers, above it is DMA sound.
TEST(YmBus, TheAddressesEitherSideOfTheRangeAreNotTheYms) {
  Rig rig;
  Sound& sound = rig.machine.sound();
  rig.Write(0xFF88FD, 1, 9);
  EXPECT_EQ(sound.SelectedYmRegister(), 9) << "the last select of the range";
  bool fault = false;
  rig.machine.Write8(0xFF87FF, 4, m68k::FunctionCode::kSupervisorData, rig.machine.cycle(), fault);
  EXPECT_TRUE(fault);
  rig.Write(0xFF8901, 1, 0x03);  // DMA sound control: play, loop
  EXPECT_EQ(rig.Read(0xFF8901, 1) & 3, 3);
  EXPECT_EQ(sound.SelectedYmRegister(), 9);
  EXPECT_EQ(sound.YmRegister(9), 0);
}

TEST(YmBus, TheLowerByteOfAWordIsNotSeen) {
  Rig rig;
  rig.Write(0xFF8800, 2, 0x0B0A);
  rig.Write(0xFF8802, 2, 0xAB1F);
  EXPECT_EQ(rig.machine.sound().SelectedYmRegister(), 0x0B);
  EXPECT_EQ(rig.machine.sound().YmRegister(11), 0xAB);
  EXPECT_EQ(rig.machine.sound().YmRegister(10), 0);
}

// The trace counts a data write wherever it arrives.
TEST(YmBus, TheTraceCountsDataWritesAtEveryAddress) {
  Rig rig;
  rig.machine.trace().Enable();
  rig.machine.trace().Start(rig.machine.cycle(), rig.machine.sound());
  for (uint32_t data : {0xFF8802u, 0xFF8803u, 0xFF88FEu}) {
    rig.Write(0xFF8800, 1, 13);
    rig.Write(data, 1, 0x0A);
  }
  rig.Write(0xFF8802, 2, 0x0E00);
  rig.machine.trace().CloseRowsUntil(rig.machine.cycle() + 200000, rig.machine.sound());
  const std::vector<YmTraceRow> rows = rig.machine.trace().TakeRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].dataWrites, 4u);
  EXPECT_EQ(rows[0].envelopeShapeWrites, 4u);
  EXPECT_EQ(rows[0].registers[13], 0x0E);
}

// Writes that change nothing the chip holds are counted too: the level again, and a write with
// no register selected.
TEST(YmBus, TheTraceCountsDataWritesThatChangeNothing) {
  Rig rig;
  rig.machine.trace().Enable();
  rig.machine.trace().Start(rig.machine.cycle(), rig.machine.sound());
  for (const uint16_t select : {9, 9, 0x19}) {
    rig.Write(kYmSelectAddress, 1, select);
    rig.Write(kYmDataAddress, 1, 0x0C);
  }
  rig.machine.trace().CloseRowsUntil(rig.machine.cycle() + 200000, rig.machine.sound());
  const std::vector<YmTraceRow> rows = rig.machine.trace().TakeRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].dataWrites, 3u);
  EXPECT_EQ(rows[0].peakLevel[1], 0x0C);
}

TEST(YmBus, ASelectOfSixteenOrMoreAddressesNoRegister) {
  Rig rig;
  rig.Write(0xFF8800, 1, 8);
  rig.Write(0xFF8802, 1, 12);
  rig.Write(0xFF8800, 1, 0x18);  // register 8 in the low bits, but the chip is not selected
  rig.Write(0xFF8802, 1, 3);
  EXPECT_EQ(rig.machine.sound().YmRegister(8), 12);
  EXPECT_EQ(rig.Read(0xFF8800, 1), 0xFF);
}

// A data write of the value its register holds changes nothing, so the port does not bring the
// sound up to its cycle first; any other write must be, or it sounds early. Through the port,
// each sequence must sound as it does with the sound brought up before every write.
TEST(YmBus, EveryWriteSoundsAtItsCycleWhetherOrNotItChangesTheRegister) {
  struct Case {
    const char* what;
    int reg, first, again;
  };
  const Case cases[] = {
      {"a new level", 9, 0x0c, 0x05},
      {"the same level", 9, 0x0c, 0x0c},
      {"the same shape, which restarts the envelope", 13, 0x0c, 0x0c},
      {"the same period with bits the chip does not keep", 1, 0x01, 0xf1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int16_t> frames[2];
    for (bool runFirst : {false, true}) {
      Rig rig;
      Sound& sound = rig.machine.sound();
      auto write = [&](int reg, int value, uint64_t cycle) {
        if (runFirst) sound.RunUntil(cycle);
        rig.WriteAt(kYmSelectAddress, 1, uint16_t(reg), cycle);
        rig.WriteAt(kYmDataAddress, 1, uint16_t(value), cycle + 8);
      };
      const std::pair<int, int> setup[] = {{0, 100}, {7, 0x3c}, {8, 0x10},
                                           {9, 12},  {11, 40},  {13, 0x0c}};
      for (auto [reg, value] : setup) write(reg, value, 0);
      write(c.reg, c.first, 100003);
      write(c.reg, c.again, 250007);
      sound.RunUntil(400000);
      frames[runFirst].resize(2 * sound.QueuedFrames());
      sound.TakeFrames(frames[runFirst].data(), frames[runFirst].size() / 2);
    }
    ASSERT_GT(frames[0].size(), 4000u);
    EXPECT_EQ(frames[0], frames[1]);
  }
}

// MOVEP as a tune's digi uses it, run by the processor: each byte reaches select or data in
// turn, the YM's wait states are paid once per instruction, and a read straight after sees the
// register written. A run that leaves the YM's range reaches the device beyond it too.
TEST(YmBus, MovepReachesSelectAndDataByteByByte) {
  struct Case {
    const char* what;
    uint16_t opcode;  // MOVEP Dn,0(A0) with d0; MOVE.B (A0),D1 follows it
    uint32_t a0, d0;
    int selectedBefore;
    uint64_t clocks;  // of the MOVEP: 16 or 24, and the YM's 4
    std::vector<std::pair<int, int>> registers;
    int selectedAfter;
  };
  const Case cases[] = {
      {"select then data", 0x0188, 0xFF8800, 0x0A0F, 0, 20, {{10, 0x0F}}, 10},
      {"data then select", 0x0188, 0xFF8802, 0x0509, 8, 20, {{8, 0x05}}, 9},
      {"two registers", 0x01C8, 0xFF8800, 0x08030904, 0, 28, {{8, 3}, {9, 4}}, 9},
      {"a select of no register loses the data", 0x0188, 0xFF8800, 0x1807, 0, 20, {{8, 0}}, 0x18},
      {"on into DMA sound past the range", 0x01C8, 0xFF88FC, 0x0B2A0003, 0, 28, {{11, 0x2A}}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    m68k::Cpu& cpu = rig.machine.cpu();
    const uint32_t code = 0x10000;
    const uint16_t words[] = {c.opcode, 0, 0x1210, 0x4E71};
    for (uint32_t i = 0; i < 4; ++i) rig.machine.ram().Write16(code + 2 * i, words[i]);
    rig.Write(kYmSelectAddress, 1, uint16_t(c.selectedBefore));
    cpu.registers().pc = code;
    cpu.registers().d[0] = c.d0;
    cpu.registers().a[0] = c.a0;
    cpu.registers().sr = 0x2700;
    cpu.Run(cpu.cycles() + 1);  // the queue's refill
    const uint64_t start = cpu.cycles();
    cpu.Run(start + 1);
    EXPECT_EQ(cpu.cycles() - start, c.clocks);
    Sound& sound = rig.machine.sound();
    for (auto [reg, value] : c.registers) EXPECT_EQ(sound.YmRegister(reg), value) << reg;
    EXPECT_EQ(sound.SelectedYmRegister(), c.selectedAfter);
    cpu.registers().a[0] = kYmSelectAddress;
    cpu.Run(cpu.cycles() + 1);
    const uint8_t heldThere = c.selectedAfter < 16 ? sound.YmRegister(c.selectedAfter) : 0xFF;
    EXPECT_EQ(cpu.registers().d[1] & 0xFF, heldThere);
  }
}

// The machine makes a MOVEP into the YM in one call: each byte's bus cycle starts on the grid
// where the one before ended, and a byte that does not follow straight on waits again.
TEST(YmBus, AMovepRunStartsEachByteOnTheGrid) {
  struct Case {
    uint64_t gridMask;
    uint64_t clocks;
  };
  for (const Case c : {Case{0, 12}, Case{3, 12}, Case{15, 24}}) {
    SCOPED_TRACE(c.gridMask);
    Rig rig;
    const uint64_t end = rig.machine.WriteAlternate(
        kYmSelectAddress, 0x0906, 2, m68k::FunctionCode::kSupervisorData, 1008, c.gridMask);
    EXPECT_EQ(end - 1008, c.clocks);
    EXPECT_EQ(rig.machine.sound().YmRegister(9), 6);
  }
}

struct ReadCase {
  uint32_t address;
  int size;
  uint16_t value;  // with register 9 selected and holding 0x0C
};

// The data port is write-only: only the select address reads the selected register back.
TEST(YmBus, ReadsGiveTheSelectedRegisterAtTheSelectAddressOnly) {
  const ReadCase cases[] = {
      {0xFF8800, 1, 0x0C}, {0xFF88FC, 1, 0x0C},   {0xFF8801, 1, 0xFF},
      {0xFF8803, 1, 0xFF}, {0xFF8800, 2, 0x0CFF}, {0xFF8840, 2, 0x0CFF},
      {0xFF8802, 1, 0xFF}, {0xFF88FE, 1, 0xFF},   {0xFF8802, 2, 0xFFFF},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << " size " << c.size);
    Rig rig;
    rig.Write(0xFF8800, 1, 9);
    rig.Write(0xFF8802, 1, 0x0C);
    EXPECT_EQ(rig.Read(c.address, c.size), c.value);
  }
}

}  // namespace
}  // namespace engine
