// The processor's inside: registers, prefetch queue, cycle counter and the bus helpers that every
// instruction handler uses. Each helper charges the cycles of the bus access it makes, at the
// moment it makes it, so a handler reads like the chip's own bus sequence.
#pragma once

#include <array>
#include <cstdint>

#include "engine/m68k/cpu.h"

// Inlining the operand and flag helpers into every handler is worth a fifth of the speed and
// most of the code size; a build optimised for size keeps them as calls.
#ifdef __OPTIMIZE_SIZE__
#define M68K_OPERAND_INLINE inline
#else
#define M68K_OPERAND_INLINE [[gnu::always_inline]] inline
#endif

namespace m68k {

enum SrBit : uint16_t {
  kC = 0x0001,
  kV = 0x0002,
  kZ = 0x0004,
  kN = 0x0008,
  kX = 0x0010,
  kCcr = 0x001F,
  kS = 0x2000,
  kT = 0x8000,
  kSrMask = 0xA71F,
};

// An address or bus error raised by a bus helper. The helper jumps straight back to the innermost
// guarded region (Core::Guarded), abandoning the instruction in progress: every frame in between
// is the core's own, and none holds anything with a destructor.
struct Group0Fault {
  uint32_t address;
  uint16_t access;  // the frame's first word, without the opcode bits: R/W, I/N, function code
  bool bus_error;
};

// Where a fault jumps back to: the compiler's own jump buffer. Setting it stores the frame and
// stack pointers and the resume address, a fraction of what the C library's setjmp does, and
// the run loop sets one on every call.
using Landing = void* [5];

template <int S>
constexpr uint32_t kMask = S == 1   ? 0xFFu
                           : S == 2 ? 0xFFFFu
                                    : 0xFFFFFFFFu;
template <int S>
constexpr uint32_t kMsb = S == 1   ? 0x80u
                          : S == 2 ? 0x8000u
                                   : 0x80000000u;

template <int S>
constexpr int32_t Signed(uint32_t v) {
  if constexpr (S == 1) return static_cast<int8_t>(v);
  if constexpr (S == 2) return static_cast<int16_t>(v);
  return static_cast<int32_t>(v);
}

// Where an operand lives once its effective address is worked out.
struct Operand {
  enum Kind : uint8_t { kData, kAddress, kMemory, kProgram, kImmediate } kind;
  uint8_t reg;
  uint8_t post;    // (An)+ of a long: the increment lands after the access (none on a fault)
  uint32_t value;  // the address for memory operands, the value for immediates
  uint8_t* bytes = nullptr;  // a memory operand read for update in one read-write page
};

class Core {
 public:
  static constexpr int kPages = 1 << 12;  // 24-bit space in 4 KiB pages
  static constexpr uint32_t kPageSize = Cpu::kPageSize;

  Core(Cpu& cpu, Bus& bus) : cpu_(cpu), bus_(bus) {}

  Cpu& cpu_;
  Bus& bus_;
  Registers r;
  uint32_t pc = 0;  // address of the next word to prefetch
  uint16_t ir = 0;
  uint16_t irc = 0;
  uint64_t cycles = 0;
  uint64_t until = 0;  // the target of the run under way
  uint64_t limit = 0;  // `until`, or 0 while something must be looked at between instructions
  // Bus cycles start on multiples of grid_mask + 1; the other two are derived from it once
  // (SetGrid) rather than at every access.
  uint64_t grid_mask = 0;
  uint64_t grid_floor = ~uint64_t{0};  // ~grid_mask
  uint64_t grid_step = 4;              // from one bus cycle's start to the next one's
  int ipl = 0;
  bool nmi_pending = false;
  bool stop_run = false;
  bool stopped = false;
  bool halted = false;
  bool in_group0 = false;  // a fault while stacking a group 0 frame halts the processor
  bool no_trace = false;   // set by exceptions that a traced instruction does not trace
  int8_t fault_pc = -2;    // pushed PC of an address error, relative to pc, set per access pattern
  uint32_t published_pc = 0;
  // A page mapped for writing is mapped for reading too, at the same memory.
  std::array<uint8_t*, kPages> read_page{};
  std::array<uint8_t*, kPages> write_page{};
  // The mapped page of the last fetch: where it starts as the program counter saw it, upper
  // byte included (so that a fetch need not drop it), or a value no 32-bit address is near.
  static constexpr uint64_t kNoCodePage = uint64_t{1} << 40;
  uint64_t code_base = kNoCodePage;
  const uint8_t* code_page = nullptr;
  void ForgetCodePage() { code_base = kNoCodePage; }
  Group0Fault last_fault{};    // the last one raised
  Landing* landing = nullptr;  // where the next one goes

  // Runs `body`; a group 0 fault raised inside it ends it and runs `on_fault` instead.
  template <typename Body, typename OnFault>
  void Guarded(Body body, OnFault on_fault);

  // The run loop and its parts (core.cpp).
  uint64_t Run(uint64_t until);
  void ExecuteOne();
  void Publish();
  void Adopt();
  void Reset();
  void SetInterruptLevel(int level);
  // The run loop dispatches without looking at anything but `limit`; whatever can end the run
  // early, raise an interrupt, stop, halt or trace lowers it, and the loop's slow path then
  // looks at all of them once.
  void Attend() { limit = 0; }
  void Recheck() { limit = NeedsAttention() ? 0 : until; }
  bool NeedsAttention() const {
    return stop_run || halted || stopped || nmi_pending || ipl > ((r.sr >> 8) & 7) || (r.sr & kT);
  }

  // Out of line: the compiler's long jump may not share a function with its setjmp.
  [[noreturn, gnu::noinline]] void Raise(const Group0Fault& raised);

  // Exceptions (exceptions.cpp).
  void TakeGroup0();  // for `last_fault`
  // Pushes the 6-byte frame and enters the handler: 30 clocks; callers spend their idle first.
  void Exception(int vector, uint32_t pushed_pc);
  // Illegal, line A/F and privilege violation push the opcode's address and suppress trace.
  void Illegal(int vector);
  void PrivilegeViolation() { Illegal(8); }
  void Trace();
  void Interrupt(int level);
  void Halt();

  // Status register.
  bool supervisor() const { return r.sr & kS; }
  M68K_OPERAND_INLINE void SetSr(uint16_t value) {
    WriteSr(value & kSrMask);
    Recheck();
  }
  // A valid SR (no bits outside kSrMask), the stack pointers swapped on a change of mode; the
  // run loop's limit is left alone, for changes that can only give the loop less to look at.
  M68K_OPERAND_INLINE void WriteSr(uint16_t value) {
    if ((value ^ r.sr) & kS) {
      if (value & kS) {
        r.usp = A7();
        A7() = r.ssp;
      } else {
        r.ssp = A7();
        A7() = r.usp;
      }
    }
    r.sr = value;
  }
  void SetCcr(uint16_t value) { r.sr = (r.sr & 0xFF00) | (value & kCcr); }
  // Bit n of entry cc: whether condition cc holds for the flags N Z V C = n (bits 3-0).
  static constexpr std::array<uint16_t, 16> kConditions = [] {
    std::array<uint16_t, 16> t{};
    for (int n = 0; n < 16; ++n) {
      const bool c = n & 1, v = n & 2, z = n & 4, neg = n & 8;
      const bool holds[16] = {
          true, false,    !c && !z, c || z,         !c,           c, !z, z, !v, v, !neg,
          neg,  neg == v, neg != v, !z && neg == v, z || neg != v};
      for (int cc = 0; cc < 16; ++cc) t[cc] |= static_cast<uint16_t>(holds[cc] << n);
    }
    return t;
  }();
  bool Condition(int cc) const { return (kConditions[cc & 15] >> (r.sr & 15)) & 1; }

  // The bus helpers take the space of an access as its user-mode function code and add the S
  // bit (13, the code's bit 2) only where the access leaves the core (a device, a fault frame):
  // the mapped pages' path then never reads SR. SR does not change between an access's call
  // and its bus cycle.
  static FunctionCode DataFc() { return FunctionCode::kUserData; }
  static FunctionCode ProgramFc() { return FunctionCode::kUserProgram; }
  FunctionCode WithMode(FunctionCode space) const {
    return static_cast<FunctionCode>(((r.sr >> 11) & 4) | static_cast<int>(space));
  }

  void Idle(int n) { cycles += static_cast<unsigned>(n); }
  // A bus cycle starts on the machine's grid; with no grid (a mask of 0) this changes nothing,
  // so every access pays the same two operations rather than a branch.
  uint64_t BusCycleStart() const { return (cycles + grid_mask) & grid_floor; }
  // A grid of 2^k clocks; a bus cycle takes 4 clocks at least, so the step is 4 or the grid.
  void SetGrid(uint64_t mask) {
    grid_mask = mask;
    grid_floor = ~mask;
    grid_step = (mask | 3) + 1;
  }
  void BeginBusCycle() { cycles = BusCycleStart(); }

  // One bus cycle of 4 clocks; the address must be even for words. The mapped pages' path
  // writes the counter once, after the memory (a byte store may alias it, and the counter is
  // read again at once); the device path sees it at the cycle's start and hands back the
  // counter after the cycle, so the caller goes on from a register rather than a reload.
  M68K_OPERAND_INLINE uint16_t BusRead16(uint32_t address, FunctionCode fc) {
    const uint64_t start = BusCycleStart();
    const uint32_t a = address & 0xFFFFFF;
    if (const uint8_t* page = read_page[a >> 12]) {
      cycles = start + 4;
      return Word(page + (a & 0xFFF));
    }
    const Slow<uint16_t> slow = SlowRead16(a, fc, start);
    cycles = slow.cycles;
    return slow.value;
  }
  M68K_OPERAND_INLINE uint8_t BusRead8(uint32_t address, FunctionCode fc) {
    const uint64_t start = BusCycleStart();
    const uint32_t a = address & 0xFFFFFF;
    if (const uint8_t* page = read_page[a >> 12]) {
      cycles = start + 4;
      return page[a & 0xFFF];
    }
    const Slow<uint8_t> slow = SlowRead8(a, fc, start);
    cycles = slow.cycles;
    return slow.value;
  }
  M68K_OPERAND_INLINE void BusWrite16(uint32_t address, uint16_t value, FunctionCode fc) {
    const uint64_t start = BusCycleStart();
    const uint32_t a = address & 0xFFFFFF;
    if (uint8_t* page = write_page[a >> 12]) {
      uint8_t* p = page + (a & 0xFFF);
      p[0] = static_cast<uint8_t>(value >> 8);
      p[1] = static_cast<uint8_t>(value);
      cycles = start + 4;
      return;
    }
    cycles = SlowWrite16(a, value, fc, start);
  }
  M68K_OPERAND_INLINE void BusWrite8(uint32_t address, uint8_t value, FunctionCode fc) {
    const uint64_t start = BusCycleStart();
    const uint32_t a = address & 0xFFFFFF;
    if (uint8_t* page = write_page[a >> 12]) {
      page[a & 0xFFF] = value;
      cycles = start + 4;
      return;
    }
    cycles = SlowWrite8(a, value, fc, start);
  }
  // MOVEP's bytes of `value`, high first at every other address from `address`, when they all
  // fall in one page that is not mapped (a device's: a tune's YM writes): one out-of-line loop
  // makes their bus cycles. False, with nothing done, when the page is mapped or they leave it.
  template <int S>
  M68K_OPERAND_INLINE bool WriteAlternateToDevice(uint32_t address, uint32_t value,
                                                  FunctionCode fc) {
    const uint32_t a = address & 0xFFFFFF;
    if (write_page[a >> 12] || (a & 0xFFF) + 2 * (S - 1) >= kPageSize) return false;
    cycles = SlowWriteAlternate<S>(a, value, fc);
    return true;
  }

  // Where `bytes` bytes from `address` lie when they are all in one mapped page, else null.
  // Accesses there reach no device, so a run of them (MOVEM) can be made at once, its bus
  // cycles counted with BusCycles.
  const uint8_t* ReadSpan(uint32_t address, uint32_t bytes) const {
    const uint32_t a = address & 0xFFFFFF;
    const uint8_t* page = read_page[a >> 12];
    return page && (a & 0xFFF) + bytes <= kPageSize ? page + (a & 0xFFF) : nullptr;
  }
  uint8_t* WriteSpan(uint32_t address, uint32_t bytes) const {
    const uint32_t a = address & 0xFFFFFF;
    uint8_t* page = write_page[a >> 12];
    return page && (a & 0xFFF) + bytes <= kPageSize ? page + (a & 0xFFF) : nullptr;
  }
  // An exception frame of `bytes` at an even address in one page mapped for writing (and so
  // for reading), else null: its accesses reach no device, so they can be made in place.
  uint8_t* FrameSpan(uint32_t address, uint32_t bytes) const {
    return address & 1 ? nullptr : WriteSpan(address, bytes);
  }
  // Where an operand of S bytes at `address` lies when it can be read and written in place:
  // aligned, in one page mapped for writing (and so for reading). No device sees those
  // accesses.
  template <int S>
  uint8_t* UpdateSpan(uint32_t address) const {
    return AlignedSpan<S>(write_page, address);
  }
  // The same for an operand that is only read.
  template <int S>
  const uint8_t* OperandSpan(uint32_t address) const {
    return AlignedSpan<S>(read_page, address);
  }
  template <int S>
  static uint8_t* AlignedSpan(const std::array<uint8_t*, kPages>& pages, uint32_t address) {
    const uint32_t a = address & 0xFFFFFF;
    uint8_t* page = pages[a >> 12];
    if (S > 1 && (a & 1)) return nullptr;
    if (S == 4 && (a & 0xFFF) > kPageSize - 4) return nullptr;
    return page ? page + (a & 0xFFF) : nullptr;
  }
  // n (at least 1) bus cycles back to back: the first starts on the grid, each later one a
  // grid step after the one before. Returns the counter after them.
  M68K_OPERAND_INLINE uint64_t BusCyclesEnd(uint32_t n) const {
    return BusCycleStart() + 4 + (n - 1) * grid_step;
  }
  M68K_OPERAND_INLINE void BusCycles(uint32_t n) {
    if (n != 0) cycles = BusCyclesEnd(n);
  }

  // The odd-address check happens before the bus cycle; the failed cycle still costs 4 clocks.
  [[noreturn]] void AddressError(uint32_t address, bool read, FunctionCode space);
  [[noreturn]] void BusError(uint32_t address, bool read, FunctionCode space);
  uint16_t AccessWord(bool read, FunctionCode space) const;  // a fault frame's access bits
  void CheckAligned(uint32_t address, bool read, FunctionCode fc) {
    if (address & 1) AddressError(address, read, fc);
  }

  template <int S>
  M68K_OPERAND_INLINE uint32_t Read(uint32_t address, FunctionCode fc) {
    if constexpr (S == 1) {
      return BusRead8(address, fc);
    } else {
      CheckAligned(address, true, fc);
      if constexpr (S == 2) {
        return BusRead16(address, fc);
      } else {
        if (const uint8_t* p = ReadSpan(address, 4)) {
          BusCycles(2);
          return Big<4>(p);
        }
        return ReadLongAsWords(address, fc);
      }
    }
  }
  // A long that a device sees, or that crosses a page, is two word bus cycles, out of line so
  // that the one-page path keeps the registers for itself; its write likewise.
  [[gnu::noinline]] uint32_t ReadLongAsWords(uint32_t address, FunctionCode fc) {
    const uint32_t high = BusRead16(address, fc);
    return high << 16 | BusRead16(address + 2, fc);
  }
  template <int S>
  M68K_OPERAND_INLINE uint32_t Read(uint32_t address) {
    return Read<S>(address, DataFc());
  }
  template <int S>
  M68K_OPERAND_INLINE void Write(uint32_t address, uint32_t value) {
    const FunctionCode fc = DataFc();
    if constexpr (S == 1) {
      BusWrite8(address, static_cast<uint8_t>(value), fc);
    } else {
      CheckAligned(address, false, fc);
      if constexpr (S == 2) {
        BusWrite16(address, static_cast<uint16_t>(value), fc);
      } else if (!WriteLongToPage(address, value)) {
        WriteLongAsWords(address, value, fc);
      }
    }
  }
  [[gnu::noinline]] void WriteLongAsWords(uint32_t address, uint32_t value, FunctionCode fc) {
    BusWrite16(address, static_cast<uint16_t>(value >> 16), fc);
    BusWrite16(address + 2, static_cast<uint16_t>(value), fc);
  }
  // Long writes that the chip makes low word first (predecrement destinations, stack pushes).
  void WriteLongDescending(uint32_t address, uint32_t value) {
    const FunctionCode fc = DataFc();
    if (address & 1) AddressError(address + 2, false, fc);
    if (WriteLongToPage(address, value)) return;
    BusWrite16(address + 2, static_cast<uint16_t>(value), fc);
    BusWrite16(address, static_cast<uint16_t>(value >> 16), fc);
  }
  // Operands in memory order (big-endian).
  static uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
  template <int S>
  static uint32_t Big(const uint8_t* p) {
    if constexpr (S == 1) return p[0];
    if constexpr (S == 2) return Word(p);
    return uint32_t{Word(p)} << 16 | Word(p + 2);
  }
  template <int S>
  static void StoreBig(uint8_t* p, uint32_t value) {
    if constexpr (S == 4) {
      p[0] = static_cast<uint8_t>(value >> 24);
      p[1] = static_cast<uint8_t>(value >> 16);
    }
    if constexpr (S >= 2) p[S - 2] = static_cast<uint8_t>(value >> 8);
    p[S - 1] = static_cast<uint8_t>(value);
  }
  // The counter is written after the bytes: a byte store may alias it, and it is read again
  // at once.
  template <int S>
  M68K_OPERAND_INLINE void PutBig(uint8_t* p, uint32_t value) {
    const uint64_t end = BusCyclesEnd(S == 4 ? 2 : 1);
    StoreBig<S>(p, value);
    cycles = end;
  }
  // A long whose four bytes share a mapped page: no device sees the two bus cycles, so in
  // which order they are made does not show, and one look-up serves both.
  M68K_OPERAND_INLINE bool WriteLongToPage(uint32_t address, uint32_t value) {
    uint8_t* p = WriteSpan(address, 4);
    if (!p) return false;
    PutBig<4>(p, value);
    return true;
  }

  // Prefetch queue. Extension() consumes the word in IRC and refills it.
  // pc is even here: only Jump can make it odd, and Jump checks its target first.
  // The page the last fetch came from is kept, so that the next one from it (most are) needs
  // no look-up. CodeOffset is where `address` lies in it: kPageSize or more when elsewhere.
  // A program counter with another upper byte is elsewhere by this measure, and FindCodePage
  // finds the same memory again.
  uint64_t CodeOffset(uint32_t address) const { return address - code_base; }
  // Makes the page of `address` the code page where it is mapped, and returns CodeOffset.
  M68K_OPERAND_INLINE uint64_t FindCodePage(uint32_t address) {
    code_page = read_page[(address & 0xFFFFFF) >> 12];
    code_base = code_page ? address & ~(kPageSize - 1) : kNoCodePage;
    return CodeOffset(address);
  }
  M68K_OPERAND_INLINE uint16_t Fetch() {
    const uint64_t offset = CodeOffset(pc);
    uint16_t w = 0;
    if (offset < kPageSize) {
      cycles = BusCycleStart() + 4;
      w = Word(code_page + offset);
    } else {
      const Slow<uint16_t> slow = FetchFromAnotherPage();
      cycles = slow.cycles;
      w = slow.value;
    }
    pc += 2;
    return w;
  }
  M68K_OPERAND_INLINE uint16_t Extension() {
    const uint16_t w = irc;
    irc = Fetch();
    return w;
  }
  M68K_OPERAND_INLINE uint32_t ExtensionLong() {
    if (const uint64_t offset = CodeOffset(pc); offset <= kPageSize - 4) {
      const uint8_t* p = code_page + offset;
      BusCycles(2);
      const uint32_t high = irc;
      irc = Word(p + 2);
      pc += 4;
      return high << 16 | Word(p);
    }
    const uint32_t high = Extension();
    return high << 16 | Extension();
  }
  // The last bus cycle of most instructions: the next opcode moves up into IR; `idle` clocks
  // of a register-only instruction follow it. A fetch from another page is out of line, so
  // that a handler whose last step this is ends with a jump there and keeps no registers.
  M68K_OPERAND_INLINE void Prefetch(int idle = 0) {
    if (CodeOffset(pc) >= kPageSize) return PrefetchFromAnotherPage(idle);
    ir = irc;
    irc = Fetch();  // from the code page: the compiler drops Fetch's own test
    Idle(idle);
  }
  [[gnu::noinline]] void PrefetchFromAnotherPage(int idle) {
    ir = irc;
    irc = Fetch();
    Idle(idle);
  }
  // An instruction whose code words from pc (the extension words after IRC, then the two
  // prefetches: as many words as the instruction is long) all lie in the code page, and whose
  // operands reach no device, can be made at once: no device sees the order of its bus
  // cycles, only where the last one ends. Code() is where those words lie.
  bool CodeInPage(uint32_t length) const { return CodeOffset(pc) <= kPageSize - 2 * length; }
  const uint8_t* Code() const { return code_page + CodeOffset(pc); }
  // Word k (from 0) after the opcode of such an instruction: its extension words, then the
  // two words its prefetches leave in the queue.
  uint16_t ExtensionAt(const uint8_t* code, uint32_t k) const {
    return k == 0 ? irc : Word(code + 2 * k - 2);
  }
  // The queue moved past it, as its prefetches leave it; the bus cycles are the caller's.
  void SkipInPage(const uint8_t* code, uint32_t length) {
    ir = ExtensionAt(code, length - 1);
    irc = ExtensionAt(code, length);
    pc += 2 * length;
  }
  // Fills the queue from a new program address (branches, jumps, returns, exceptions).
  M68K_OPERAND_INLINE void Jump(uint32_t target) { JumpSplit(target, 0); }
  // A jump with the two fetches split by the idle cycles the chip spends there. Jumps are where
  // the code page changes; two words in one mapped page are read at once, with the two bus
  // cycles' timing.
  M68K_OPERAND_INLINE void JumpSplit(uint32_t target, int idle) {
    CheckAligned(target, true, ProgramFc());
    if (RefillInPage(target)) {
      if (idle == 0) {
        BusCycles(2);  // back to back
      } else {
        cycles = BusCycleStart() + 4;  // the first word, then the idle clocks, then the second
        Idle(idle);
        cycles = BusCycleStart() + 4;
      }
      return;
    }
    JumpThroughBus(target, idle);
  }
  // Out of line, so that the in-page path keeps the registers for itself.
  [[gnu::noinline]] void JumpThroughBus(uint32_t target, int idle) {
    pc = target;
    ir = Fetch();
    Idle(idle);
    irc = Fetch();
  }
  // Fills the queue from an even `target` when its two words lie in one mapped page, leaving
  // their bus cycles to the caller; false, with the queue alone, otherwise.
  M68K_OPERAND_INLINE bool RefillInPage(uint32_t target) {
    uint64_t offset = CodeOffset(target);
    if (offset > kPageSize - 4) offset = FindCodePage(target);
    if (offset > kPageSize - 4) return false;
    const uint8_t* p = code_page + offset;
    ir = Word(p);
    irc = Word(p + 2);
    pc = target + 4;
    return true;
  }

  uint32_t& A7() { return r.a[7]; }
  void Push16(uint16_t v) {
    A7() -= 2;
    Write<2>(A7(), v);
  }
  void Push32(uint32_t v) {
    A7() -= 4;
    WriteLongDescending(A7(), v);
  }
  uint32_t Pop16() {
    const uint32_t v = Read<2>(A7());
    A7() += 2;
    return v;
  }
  uint32_t Pop32() {
    const uint32_t v = Read<4>(A7());
    A7() += 4;
    return v;
  }

  // Effective addresses (ea.cpp). Decode works out the operand and charges the extension words
  // and internal cycles of the mode; Load and Store then make the operand's bus accesses.
  uint32_t IndexedAddress(uint32_t base);
  template <int S>
  Operand Decode(int mode, int reg, bool predecrement_idle = true);
  template <int S>
  uint32_t Load(Operand& op);
  template <int S>
  M68K_OPERAND_INLINE uint32_t Load(Operand&& op) {
    return Load<S>(op);
  }
  // Load for read-modify-write shapes: a memory operand that can be updated in place keeps
  // its bytes, so that Store writes there without a second look-up.
  template <int S>
  uint32_t LoadForUpdate(Operand& op);
  template <int S>
  uint32_t LoadThroughBus(Operand op);
  template <int S>
  void Store(Operand& op, uint32_t value);
  // Address-only modes of LEA, PEA, JMP, JSR, MOVEM. `refill` false leaves the queue alone (the
  // jumps read their extension words without prefetching behind them); returns the address.
  uint32_t ControlAddress(int mode, int reg, bool refill);

 private:
  // What a device access read, and the cycle counter after it (wait states included).
  template <typename T>
  struct Slow {
    uint64_t cycles;
    T value;
  };
  [[gnu::noinline]] void Loop();
  // The bus's next target, when it gives one; false to end the run.
  [[gnu::noinline]] bool TakeNextTarget();
  [[gnu::noinline]] Slow<uint16_t> FetchFromAnotherPage();
  // Device accesses from the bus cycle that begins at `start`; each returns the counter after.
  Slow<uint16_t> SlowRead16(uint32_t address, FunctionCode space, uint64_t start);
  Slow<uint8_t> SlowRead8(uint32_t address, FunctionCode space, uint64_t start);
  uint64_t SlowWrite16(uint32_t address, uint16_t value, FunctionCode space, uint64_t start);
  uint64_t SlowWrite8(uint32_t address, uint8_t value, FunctionCode space, uint64_t start);
  template <int S>  // 2 or 4
  uint64_t SlowWriteAlternate(uint32_t address, uint32_t value, FunctionCode space);
};

// The jump buffer lives in this frame, which stays active while `body` runs; `outer` is not
// changed after setjmp, so it keeps its value when a fault lands here.
template <typename Body, typename OnFault>
[[gnu::noinline]] void Core::Guarded(Body body, OnFault on_fault) {
  Landing here;
  Landing* const outer = landing;
  landing = &here;
  if (__builtin_setjmp(here) == 0) {
    body();
    landing = outer;
    return;
  }
  landing = outer;
  on_fault();
}

// One handler per opcode pattern; the opcode is in core.ir.
using Handler = void (*)(Core&);
const std::array<Handler, 65536>& DispatchTable();

}  // namespace m68k
