// The run loop: interrupts sampled between instructions, trace after them, group 0 faults caught.
#include "engine/m68k/core.h"

namespace m68k {

// The jump buffer is set once per call: a fault abandons its instruction, lands here, takes the
// exception and goes back into the loop. The loop lives in its own function so that the
// compiler's care around setjmp does not reach it.
uint64_t Core::Run(uint64_t target) {
  Adopt();
  stop_run = false;
  until = target;
  Recheck();
  Landing here;
  Landing* const outer = landing;
  landing = &here;
  if (__builtin_setjmp(here) != 0) {
    TakeGroup0();
    Recheck();
  }
  Loop();
  landing = outer;
  Publish();
  return cycles;
}

// Between two instructions the fast path compares the cycle counter and nothing else. The
// test follows the dispatch, so that the hot path is one block with no jump back.
void Core::Loop() {
  const auto& table = DispatchTable();
  for (;;) {
    if (cycles < limit) {
      do {
        fault_pc = -2;
        table[ir](*this);
      } while (cycles < limit);
    }
    // A target that brings an interrupt (most do) is taken from here, not from a turn of its own.
    while (cycles >= until || stop_run) {
      if (!TakeNextTarget()) return;
    }
    const int mask = (r.sr >> 8) & 7;
    if (halted) {
      cycles = until;
    } else if (nmi_pending || ipl > mask) {
      Interrupt(ipl);
    } else if (stopped) {
      cycles = until;
    } else {
      const bool trace = r.sr & kT;
      fault_pc = -2;
      no_trace = false;
      table[ir](*this);
      if (trace && !no_trace) Trace();
    }
    Recheck();
  }
}

bool Core::TakeNextTarget() {
  stop_run = false;
  const uint64_t next = bus_.NextRunTarget(cycles);
  if (next <= cycles) return false;
  until = next;
  return true;
}

void Core::ExecuteOne() {
  Adopt();
  Guarded(
      [this] {
        fault_pc = -2;
        DispatchTable()[ir](*this);
      },
      [this] { TakeGroup0(); });
  Publish();
}

// registers().pc is the queue's view of the next instruction. A changed one (set by the machine
// or by a host call) refills the queue as a jump would.
void Core::Publish() {
  r.pc = stopped ? pc : pc - 4;
  published_pc = r.pc;
}

void Core::Adopt() {
  if (r.pc == published_pc) return;
  stopped = false;
  Guarded([this] { Jump(r.pc); }, [this] { TakeGroup0(); });
  Publish();
}

void Core::Reset() {
  halted = false;
  stopped = false;
  nmi_pending = false;
  r.sr = 0x2700;
  Guarded(
      [this] {
        Idle(16);  // 40 clocks with the four vector reads and the two fetches
        A7() = Read<4>(0);
        Jump(Read<4>(4));
      },
      [this] { Halt(); });
  Publish();
}

void Core::SetInterruptLevel(int level) {
  if (level >= 7 && ipl < 7) nmi_pending = true;  // level 7 is taken on its rising edge only
  ipl = level < 0 ? 0 : level > 7 ? 7 : level;
  if (ipl < 7) nmi_pending = false;
  // Only a level above the mask needs the loop's attention. A level that falls leaves the
  // limit alone: a slow turn already due looks again and finds nothing to take.
  if (nmi_pending || ipl > ((r.sr >> 8) & 7)) Attend();
}

auto Core::FetchFromAnotherPage() -> Slow<uint16_t> {
  FindCodePage(pc);
  const uint16_t w = BusRead16(pc, ProgramFc());
  return {cycles, w};
}

namespace {

// One bus cycle through the machine: 4 clocks, then a bus error if the machine said so. The
// machine sees the counter at the cycle's start, and the whole function code, and may add
// wait states to the counter.
template <typename Call>
auto Through(Core& c, uint64_t start, uint32_t address, bool read, FunctionCode space, Call call) {
  c.cycles = start;
  bool fault = false;
  const auto v = call(c.WithMode(space), fault);
  c.cycles += 4;
  if (fault) c.BusError(address, read, space);
  return v;
}

// Each byte's bus cycle starts where the one before ended, on the grid, wait states included.
// The function code is worked out once: SR does not change while the bytes go out. A fault
// frame adds the S bit to it again, to no effect. Unrolled, the bytes need no loop counter or
// shift kept across the device calls either.
template <int S>
[[gnu::noinline]] uint64_t WriteAlternateBytes(Core& c, uint32_t address, uint32_t value,
                                               FunctionCode fc) {
#pragma GCC unroll 4
  for (int shift = 8 * (S - 1); shift >= 0; shift -= 8, address += 2) {
    const uint64_t start = c.BusCycleStart();
    const auto byte = static_cast<uint8_t>(value >> shift);
    Through(c, start, address, false, fc, [&](FunctionCode, bool& fault) {
      c.bus_.Write8(address, byte, fc, start, fault);
      return 0;
    });
  }
  return c.cycles;
}

}  // namespace

auto Core::SlowRead16(uint32_t address, FunctionCode space, uint64_t start) -> Slow<uint16_t> {
  const uint16_t v = Through(*this, start, address, true, space, [&](FunctionCode fc, bool& fault) {
    return bus_.Read16(address, fc, start, fault);
  });
  return {cycles, v};
}

auto Core::SlowRead8(uint32_t address, FunctionCode space, uint64_t start) -> Slow<uint8_t> {
  const uint8_t v = Through(*this, start, address, true, space, [&](FunctionCode fc, bool& fault) {
    return bus_.Read8(address, fc, start, fault);
  });
  return {cycles, v};
}

uint64_t Core::SlowWrite16(uint32_t address, uint16_t value, FunctionCode space, uint64_t start) {
  Through(*this, start, address, false, space, [&](FunctionCode fc, bool& fault) {
    bus_.Write16(address, value, fc, start, fault);
    return 0;
  });
  return cycles;
}

uint64_t Core::SlowWrite8(uint32_t address, uint8_t value, FunctionCode space, uint64_t start) {
  Through(*this, start, address, false, space, [&](FunctionCode fc, bool& fault) {
    bus_.Write8(address, value, fc, start, fault);
    return 0;
  });
  return cycles;
}

// A bus that can make MOVEP's bytes itself is handed them in one call; otherwise they go out
// one Write8 at a time.
template <int S>
uint64_t Core::SlowWriteAlternate(uint32_t address, uint32_t value, FunctionCode space) {
  const FunctionCode fc = WithMode(space);
  const uint64_t end = bus_.WriteAlternate(address, value, S, fc, BusCycleStart(), grid_mask);
  return end != 0 ? end : WriteAlternateBytes<S>(*this, address, value, fc);
}
template uint64_t Core::SlowWriteAlternate<2>(uint32_t, uint32_t, FunctionCode);
template uint64_t Core::SlowWriteAlternate<4>(uint32_t, uint32_t, FunctionCode);

uint16_t Core::AccessWord(bool read, FunctionCode space) const {
  return static_cast<uint16_t>((read ? 0x10 : 0) | static_cast<uint16_t>(WithMode(space)));
}

void Core::AddressError(uint32_t address, bool read, FunctionCode space) {
  BeginBusCycle();
  cycles += 4;
  Raise({address, AccessWord(read, space), false});
}

void Core::BusError(uint32_t address, bool read, FunctionCode space) {
  Raise({address, AccessWord(read, space), true});
}

void Core::Raise(const Group0Fault& raised) {
  last_fault = raised;
  __builtin_longjmp(*landing, 1);
}

}  // namespace m68k
