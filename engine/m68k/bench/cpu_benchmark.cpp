// Emulated clock rate and instructions per second on a loop of the usual replay-routine fare:
// moves, arithmetic, shifts, MOVEM, compares and branches, DBRA, and a write to an I/O
// address that goes through the Bus.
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

struct Machine {
  Machine() : ram(0x10000), cpu(bus) {
    uint32_t a = kLoop;
    for (uint16_t w : kProgram) {
      ram[a] = static_cast<uint8_t>(w >> 8);
      ram[a + 1] = static_cast<uint8_t>(w);
      a += 2;
    }
    cpu.MapMemory(0, static_cast<uint32_t>(ram.size()), ram.data(), true);
    Registers& r = cpu.registers();
    r.sr = 0x2700;
    r.a[7] = 0x8000;
    r.a[0] = r.a[3] = 0x4000;
    r.a[2] = 0x4100;
    r.a[1] = 0xFF8800;
    r.pc = kLoop;
  }
  IoBus bus;
  std::vector<uint8_t> ram;
  Cpu cpu;
};

void BM_ReplayMix(benchmark::State& state) {
  Machine m;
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
BENCHMARK(BM_ReplayMix)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace m68k

BENCHMARK_MAIN();
