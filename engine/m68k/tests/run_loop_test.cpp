// A long run: whatever a device or the host changes inside an instruction takes effect before
// the next one, as it does when the run is made one instruction at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/m68k/tests/test_machine.h"

namespace m68k {
namespace {

using namespace test_support;

constexpr uint16_t kMoveToSr = 0x46FC;
constexpr uint16_t kHostCall = 0xF001;
constexpr uint16_t kStop = 0x4E72;
constexpr uint16_t kReturnFromException = 0x4E73;
constexpr uint16_t kStoreWord[] = {0x31C0, 0x2000};  // move.w d0,$2000.w
constexpr uint64_t kLongRun = 400;

struct FrameCase {
  const char* name;
  std::array<uint16_t, 5> code;  // NOPs after the first words
  std::function<void(TestMachine&)> arrange;
  uint16_t pushed_sr;
  uint32_t pushed_pc;  // relative to kCode
};

class RunLoopException : public ::testing::TestWithParam<FrameCase> {};

TEST_P(RunLoopException, TakesTheExceptionRightAfterTheInstructionThatAskedForIt) {
  const FrameCase& c = GetParam();
  TestMachine m;
  m.Load({c.code[0], c.code[1], c.code[2], c.code[3], c.code[4]});
  c.arrange(m);
  m.cpu.Run(m.cpu.cycles() + kLongRun);
  const uint32_t frame = TestMachine::kStack - 6;
  EXPECT_EQ(m.PeekWord(frame), c.pushed_sr);
  EXPECT_EQ(m.PeekLong(frame + 2), TestMachine::kCode + c.pushed_pc);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, RunLoopException,
    ::testing::Values(FrameCase{"DeviceRaisesTheLevelDuringAWrite",
                                {kMoveToSr, 0x2300, kStoreWord[0], kStoreWord[1],
                                 TestMachine::kNop},
                                [](TestMachine& m) {
                                  m.write_hook = [&m](uint32_t address) {
                                    if (address == 0x2000) m.cpu.SetInterruptLevel(4);
                                  };
                                },
                                0x2304,  // Z from storing D0 = 0
                                8},
                      FrameCase{"HostLowersTheMaskByHand",
                                {kHostCall, TestMachine::kNop, TestMachine::kNop, TestMachine::kNop,
                                 TestMachine::kNop},
                                [](TestMachine& m) {
                                  m.cpu.SetInterruptLevel(3);
                                  m.host_call = [](Cpu& cpu, uint16_t) {
                                    cpu.registers().sr = 0x2000;
                                    return true;
                                  };
                                },
                                0x2000,
                                2},
                      FrameCase{"HostSetsTraceByHand",
                                {kHostCall, TestMachine::kNop, TestMachine::kNop, TestMachine::kNop,
                                 TestMachine::kNop},
                                [](TestMachine& m) {
                                  m.host_call = [](Cpu& cpu, uint16_t) {
                                    cpu.registers().sr |= 0x8000;
                                    return true;
                                  };
                                },
                                0xA700,
                                4}),
    [](const ::testing::TestParamInfo<FrameCase>& param) { return param.param.name; });

TEST(RunLoop, StopRunFromABusCallbackEndsTheRunAfterThatInstruction) {
  TestMachine m;
  m.Load({kStoreWord[0], kStoreWord[1], TestMachine::kNop, TestMachine::kNop});
  m.write_hook = [&m](uint32_t) { m.cpu.StopRun(); };
  const uint64_t start = m.cpu.cycles();
  EXPECT_LT(m.cpu.Run(start + kLongRun), start + kLongRun);
  EXPECT_EQ(m.cpu.registers().pc, TestMachine::kCode + 4);
}

// A device event at each target: the level goes to 4 and back, so the handler (NOP, RTE) is
// taken again and again while it is up, out of a STOP too.
struct EventRun {
  std::vector<uint64_t> served;  // the cycle at which each event was served
  std::vector<Access> log;
  Registers end;
};

EventRun RunThroughEvents(bool within_one_run) {
  TestMachine m;
  m.Load({kStoreWord[0], kStoreWord[1], 0x5240, kStop, 0x2000, TestMachine::kNop, 0x60F2});
  m.Word(TestMachine::Handler(28) + 2, kReturnFromException);
  m.cpu.registers().sr = 0x2000;
  const uint64_t start = m.cpu.cycles();
  // Some fall inside one instruction or in the same interrupt entry.
  const uint64_t targets[] = {30, 31, 32, 90, 203, 204, 350, 351, 600, 900, 1300};
  EventRun run;
  const auto serve = [&](uint64_t now) {
    const size_t i = run.served.size();
    run.served.push_back(now);
    m.cpu.SetInterruptLevel(i % 2 ? 0 : 4);
    // At least a cycle on, as a machine must ask for, to get anywhere.
    return i + 1 < std::size(targets) ? std::max(start + targets[i + 1], now + 1) : now;
  };
  if (within_one_run) {
    m.next_target = serve;
    m.cpu.Run(start + targets[0]);
  } else {
    for (uint64_t target = start + targets[0]; target > m.cpu.cycles();) {
      target = serve(m.cpu.Run(target));
    }
  }
  run.log = m.log;
  run.end = m.cpu.registers();
  return run;
}

TEST(RunLoop, EventsServedWithinTheRunTakeTheStepsOfOneRunPerEvent) {
  const EventRun apart = RunThroughEvents(false);
  const EventRun within = RunThroughEvents(true);
  EXPECT_EQ(within.served, apart.served);
  ASSERT_EQ(within.log.size(), apart.log.size());
  for (size_t i = 0; i < apart.log.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(within.log[i].kind, apart.log[i].kind);
    EXPECT_EQ(within.log[i].address, apart.log[i].address);
    EXPECT_EQ(within.log[i].cycle, apart.log[i].cycle);
  }
  EXPECT_EQ(within.end.pc, apart.end.pc);
  EXPECT_EQ(within.end.sr, apart.end.sr);
  EXPECT_EQ(within.end.a[7], apart.end.a[7]);
}

TEST(RunLoop, StopRunFromABusCallbackAsksTheBusWhereToGoOn) {
  TestMachine m;
  m.Load({kStoreWord[0], kStoreWord[1], TestMachine::kNop, TestMachine::kNop});
  m.write_hook = [&m](uint32_t) { m.cpu.StopRun(); };
  std::vector<uint64_t> asked;
  m.next_target = [&](uint64_t now) {
    asked.push_back(now);
    return asked.size() == 1 ? now + 4 : now;
  };
  const uint64_t start = m.cpu.cycles();
  EXPECT_EQ(m.cpu.Run(start + kLongRun), start + 16);
  EXPECT_EQ(asked, (std::vector<uint64_t>{start + 12, start + 16}));
  EXPECT_EQ(m.cpu.registers().pc, TestMachine::kCode + 6);
}

}  // namespace
}  // namespace m68k
