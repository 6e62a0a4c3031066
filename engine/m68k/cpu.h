// An MC68000, cycle-exact. All state is in the object: two Cpus are two processors.
//
// The machine around it supplies a Bus. Memory that behaves like plain RAM or ROM is mapped into
// the processor's own page table and read and written directly; every other access goes to the
// Bus with its function code, size and the cycle at which its bus cycle starts, so devices can be
// timed exactly.
#pragma once

#include <cstdint>
#include <memory>

namespace m68k {

enum class FunctionCode : uint8_t {
  kUserData = 1,
  kUserProgram = 2,
  kSupervisorData = 5,
  kSupervisorProgram = 6,
  kInterruptAcknowledge = 7,
};

// Stack pointers: a[7] is always the active one (the supervisor stack pointer when the S bit of
// sr is set, the user stack pointer otherwise). The inactive one lives in `usp` (in supervisor
// mode) or `ssp` (in user mode); the field named for the active mode is not read or kept up to
// date. A caller that changes the S bit in sr by hand swaps a[7] with the other field itself.
struct Registers {
  uint32_t d[8] = {};
  uint32_t a[8] = {};
  uint32_t usp = 0;
  uint32_t ssp = 0;
  uint16_t sr = 0x2700;
  // Address of the next instruction to execute, brought up to date when Run returns and for a
  // host call (inside other Bus callbacks it is stale). Changing it between runs or in a host
  // call makes the processor jump there, refilling its queue with two fetches.
  uint32_t pc = 0;
};

// The two-word prefetch queue as the processor holds it between instructions: `pc` is the
// address of the next word to fetch, `ir` the opcode about to run, `irc` the word after it.
// In the usual flow pc is the instruction's address + 4.
struct PrefetchState {
  uint32_t pc = 0;
  uint16_t ir = 0;
  uint16_t irc = 0;
};

class Core;

class Cpu;

class Bus {
 public:
  virtual ~Bus() = default;
  // Accesses outside the mapped pages. `cycle` is the absolute cycle at which the access's bus
  // cycle begins. Set `fault` to raise a bus error.
  virtual uint8_t Read8(uint32_t address, FunctionCode fc, uint64_t cycle, bool& fault) = 0;
  virtual uint16_t Read16(uint32_t address, FunctionCode fc, uint64_t cycle, bool& fault) = 0;
  virtual void Write8(uint32_t address, uint8_t value, FunctionCode fc, uint64_t cycle,
                      bool& fault) = 0;
  virtual void Write16(uint32_t address, uint16_t value, FunctionCode fc, uint64_t cycle,
                       bool& fault) = 0;
  // MOVEP's `bytes` bytes of `value`, high byte first, to every other address from `address`,
  // all in one page outside the mapped ones, the first bus cycle beginning at `cycle`. A bus that
  // can make the whole run itself (a device page where no byte can fault) does so and returns the
  // cycle at which the last bus cycle ends: each later one starts at the first multiple of
  // gridMask + 1 at or after the end of the one before, wait states included, and none calls
  // Cpu::AddWaitStates. 0, with nothing done, has the processor write the bytes one Write8 at a
  // time, which is what this default leaves to it.
  virtual uint64_t WriteAlternate(uint32_t /*address*/, uint32_t /*value*/, int /*bytes*/,
                                  FunctionCode /*fc*/, uint64_t /*cycle*/, uint64_t /*gridMask*/) {
    return 0;
  }
  // Interrupt acknowledge for `level`: a vector number (a device not yet given one answers 15,
  // the uninitialised vector), or kAutovector (vector 24 + level; the cycle then waits for the
  // E clock, so the whole interrupt takes 56 to 65 clocks against 44 for a vectored one), or
  // kSpurious (vector 24).
  static constexpr int kAutovector = -1;
  static constexpr int kSpurious = -2;
  virtual int AcknowledgeInterrupt(int level, uint64_t cycle) = 0;
  // Run has reached its target, or StopRun was called, at `cycle`: a later target goes on with
  // the same run, anything else ends it. A machine that serves its devices' events here spares
  // a return from Run and a new entry for each one. registers().pc is stale here too.
  virtual uint64_t NextRunTarget(uint64_t cycle) { return cycle; }
  // The RESET instruction's output.
  virtual void ResetDevices(uint64_t /*cycle*/) {}
  // An opcode of the line-F space that the machine reserves for host calls. Return true when it
  // was handled (execution goes on after the opcode), false to take the line-F exception. During
  // the call cpu.registers() is up to date, with pc the address after the opcode; registers and
  // pc changed by the call take effect when it returns (the queue is refilled from a new pc).
  virtual bool HostCall(Cpu& /*cpu*/, uint16_t /*opcode*/) { return false; }
};

class Cpu {
 public:
  explicit Cpu(Bus& bus);
  ~Cpu();
  Cpu(const Cpu&) = delete;
  Cpu& operator=(const Cpu&) = delete;

  // Memory in 68000 byte order (big-endian), mapped at base..base+size-1 of the 24-bit address
  // space. base and size are multiples of kPageSize. Unmapped pages go to the Bus. Change the
  // map between runs or in a host call, not in another Bus callback: the instruction under way
  // may be updating an operand in place.
  static constexpr uint32_t kPageSize = 4096;
  void MapMemory(uint32_t base, uint32_t size, uint8_t* memory, bool writable);
  void UnmapMemory(uint32_t base, uint32_t size);

  // The reset exception: SSP and PC from vectors 0 and 1, supervisor mode, mask 7.
  void Reset();

  // Runs instructions until the cycle counter reaches `until` (the last instruction may end past
  // it) or StopRun is called, and on while Bus::NextRunTarget gives a later target; returns the
  // cycle counter. Stopped or halted, the counter moves straight to each target.
  uint64_t Run(uint64_t until);
  // Called from inside a Bus callback: Run asks Bus::NextRunTarget after the current
  // instruction, and returns unless it gives a later target.
  void StopRun();
  // Called from inside a Bus callback: the bus cycle in progress lasts `clocks` longer (wait
  // states of a slow device); later accesses of the instruction move back accordingly.
  void AddWaitStates(int clocks);

  // Bus cycles start only on multiples of `clocks` (1, the default, for none). The ST grants the
  // processor its shared memory bus every 4 clocks, which stretches the idle cycles before an
  // access: EXG's 6 clocks become 8 there.
  void SetBusCycleGrid(int clocks);

  // The interrupt priority level input, 0 to 7, sampled between instructions. Level 7 is not
  // maskable and is taken once per rise to 7. May be called from inside a Bus callback.
  void SetInterruptLevel(int level);

  uint64_t cycles() const;
  Registers& registers();
  const Registers& registers() const;
  bool stopped() const;  // in STOP, waiting for an interrupt
  bool halted() const;   // stopped by a double bus fault until the next Reset

  // Exact state for test harnesses: the prefetch queue and the cycle counter. SetPrefetch
  // replaces registers().pc by the queue's view. ExecuteOne runs exactly one instruction (and
  // the exception it raises), without sampling interrupts or taking a trace exception.
  PrefetchState prefetch() const;
  void SetPrefetch(const PrefetchState& state);
  void SetCycles(uint64_t cycles);
  void ExecuteOne();

 private:
  std::unique_ptr<Core> core_;
};

}  // namespace m68k
