// Emulated clock rate and instructions per second on two programs: a loop of the usual
// replay-routine fare (moves, arithmetic, shifts, MOVEM, compares and branches, DBRA, and a write
// to an I/O address that goes through the Bus), and a replay-like routine (three voices stepping
// through a pattern, a period table read with an index, YM register writes in a subroutine).
// Each runs without a bus-slot grid and on the ST's 4-clock grid.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/m68k/cpu.h"

namespace m68k {
namespace {

class IoBus : public Bus {
 public:
  uint8_t Read8(uint32_t, FunctionCode, uint64_t, bool&) override { return 0xFF; }
  uint16_t Read16(uint32_t, FunctionCode, uint64_t, bool&) override { return 0xFFFF; }
  void Write8(uint32_t, uint8_t v, FunctionCode, uint64_t, bool&) override { last = v; }
  void Write16(uint32_t, uint16_t v, FunctionCode, uint64_t, bool&) override { last = v; }
  int AcknowledgeInterrupt(int, uint64_t) override { return kAutovector; }
  uint16_t last = 0;
};

constexpr uint32_t kLoop = 0x1000;
const uint16_t kProgram[] = {
    0x2218,          // move.l (a0)+,d1
    0xD481,          // add.l d1,d2
    0x3282,          // move.w d2,(a1)      a1: an I/O register
    0xE789,          // lsl.l #3,d1
    0x9641,          // sub.w d1,d3
    0x48E7, 0xF000,  // movem.l d0-d3,-(a7)
    0x4CDF, 0x000F,  // movem.l (a7)+,d0-d3
    0x0243, 0x00FF,  // andi.w #$ff,d3
    0xB5C8,          // cmpa.l a0,a2
    0x6602,          // bne.s +2
    0x204B,          // movea.l a3,a0
    0x51CF, 0xFFE2,  // dbra d7,loop
    0x60DE,          // bra.s loop
};

// At kLoop; the voices' pattern pointers point at 0x104E, the period table is at 0x106C.
const uint16_t kReplay[] = {
    0x45FA, 0x0052,                  // loop:   lea voices(pc),a2
    0x43FA, 0x0066,                  //         lea periods(pc),a1
    0x7E02,                          //         moveq #2,d7
    0x2052,                          // voice:  movea.l (a2),a0
    0x7000,                          //         moveq #0,d0
    0x1018,                          //         move.b (a0)+,d0
    0x6606,                          //         bne.s note
    0x41FA, 0x003A,                  //         lea pattern(pc),a0
    0x1018,                          //         move.b (a0)+,d0
    0x2488,                          // note:   move.l a0,(a2)
    0xD040,                          //         add.w d0,d0
    0x3231, 0x0000,                  //         move.w 0(a1,d0.w),d1
    0x342A, 0x0006,                  //         move.w 6(a2),d2
    0x6120,                          //         bsr.s ymwrite
    0xE049,                          //         lsr.w #8,d1
    0x5242,                          //         addq.w #1,d2
    0x611A,                          //         bsr.s ymwrite
    0x322A, 0x0004,                  //         move.w 4(a2),d1
    0x5341,                          //         subq.w #1,d1
    0x0241, 0x000F,                  //         andi.w #15,d1
    0x3541, 0x0004,                  //         move.w d1,4(a2)
    0x5E42,                          //         addq.w #7,d2
    0x6108,                          //         bsr.s ymwrite
    0x508A,                          //         addq.l #8,a2
    0x51CF, 0xFFC8,                  //         dbra d7,voice
    0x60BA,                          //         bra.s loop
    0x1682,                          // ymwrite: move.b d2,(a3)     a3: the YM's register select
    0x1741, 0x0002,                  //         move.b d1,2(a3)
    0x4E75,                          //         rts
    0x0C0E, 0x100C,                  // pattern: 12, 14, 16, 12, end
    0x0000,                          //
    0x0000, 0x104E, 0x0000, 0x000F,  // voices: pattern pointer, volume, YM register
    0x0000, 0x104F, 0x0002, 0x000C,  //
    0x0000, 0x1050, 0x0004, 0x0008,  //
};
constexpr uint32_t kPeriods = 0x106C;

struct Machine {
  template <size_t N>
  Machine(const uint16_t (&program)[N], uint32_t a3, int grid) : ram(0x10000), cpu(bus) {
    uint32_t a = kLoop;
    for (uint16_t w : program) Poke(a, w), a += 2;
    for (uint32_t i = 0; i < 64; ++i) Poke(kPeriods + 2 * i, static_cast<uint16_t>(0x100 + 7 * i));
    cpu.MapMemory(0, static_cast<uint32_t>(ram.size()), ram.data(), true);
    cpu.SetBusCycleGrid(grid);
    Registers& r = cpu.registers();
    r.sr = 0x2700;
    r.a[7] = 0x8000;
    r.a[0] = 0x4000;
    r.a[2] = 0x4100;
    r.a[1] = 0xFF8800;
    r.a[3] = a3;
    r.pc = kLoop;
  }
  void Poke(uint32_t a, uint16_t w) {
    ram[a] = static_cast<uint8_t>(w >> 8);
    ram[a + 1] = static_cast<uint8_t>(w);
  }
  IoBus bus;
  std::vector<uint8_t> ram;
  Cpu cpu;
};

template <size_t N>
void Measure(benchmark::State& state, const uint16_t (&program)[N], uint32_t a3) {
  Machine m(program, a3, static_cast<int>(state.range(0)));
  // Instructions per cycle of the mix, counted once one instruction at a time.
  m.cpu.Run(1);
  const uint64_t calibrate_start = m.cpu.cycles();
  int instructions = 0;
  while (m.cpu.cycles() - calibrate_start < 100000) {
    m.cpu.ExecuteOne();
    ++instructions;
  }
  const double per_cycle = instructions / static_cast<double>(m.cpu.cycles() - calibrate_start);
  uint64_t cycles = 0;
  for (auto _ : state) {
    const uint64_t start = m.cpu.cycles();
    cycles += m.cpu.Run(start + 8'000'000) - start;
  }
  benchmark::DoNotOptimize(m.bus.last);
  state.counters["emulated_MHz"] =
      benchmark::Counter(static_cast<double>(cycles) / 1e6, benchmark::Counter::kIsRate);
  state.counters["instructions_per_s"] =
      benchmark::Counter(static_cast<double>(cycles) * per_cycle, benchmark::Counter::kIsRate);
}

void BM_ReplayMix(benchmark::State& state) {
  Measure(state, kProgram, 0x4000);
}
void BM_ReplayRoutine(benchmark::State& state) {
  Measure(state, kReplay, 0xFF8800);
}
BENCHMARK(BM_ReplayMix)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayRoutine)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace m68k

BENCHMARK_MAIN();
