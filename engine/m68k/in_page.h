// Instruction shapes made at once where no device can see them: when an instruction's
// remaining code words lie in the page the last fetch came from and its memory operand is
// aligned in one mapped page, its words are read straight from the pages and its bus cycles
// counted in one step. Each falls back to the general handler of its shape (alu.h), reached
// by a jump, which makes the accesses one by one. The tables here pick, mode by mode, which
// handler a shape gets.
#pragma once

#include "engine/m68k/alu.h"

namespace m68k {

// The words, and so the bus cycles, of an operand of S bytes.
template <int S>
constexpr uint32_t kBusWords = S == 4 ? 2 : 1;

// The memory modes whose shapes have handlers made at once in mapped pages.
constexpr bool InPageMemoryMode(int mode) {
  return mode == 2 || mode == 3 || mode == 5;
}

template <int S>
uint32_t ImmediateAt(const Core& c, const uint8_t* code) {
  return S == 4 ? uint32_t{c.irc} << 16 | Core::Word(code) : c.irc & kMask<S>;
}

// Where a source operand in (An), (An)+ or d16(An) lies when it is aligned in one mapped
// page, else null; a displacement is the first extension word.
template <int S, int kMode>
const uint8_t* SourceSpan(const Core& c, int reg) {
  return c.OperandSpan<S>(c.r.a[reg] + (kMode == 5 ? Sext16(c.irc) : 0));
}

// (An), (An)+, d16(An) or #imm to Dn, made at once when its code words and operand reach no
// device (see CodeInPage); else by the general handler.
template <int S, BinaryOp<S> Op, bool kWrite, int kMode>
void EaToDataInPage(Core& c) {
  constexpr bool kImmediate = kMode == 7;
  constexpr uint32_t kLength = 1 + (kMode == 5 ? 1 : kImmediate ? kBusWords<S> : 0);
  const int rs = Reg(c);
  if ((kImmediate && rs != 4) || !c.CodeInPage(kLength)) return EaToData<S, Op, kWrite, kMode>(c);
  const uint8_t* code = c.Code();
  uint32_t src = ImmediateAt<S>(c, code);
  if constexpr (!kImmediate) {
    const uint8_t* from = SourceSpan<S, kMode>(c, rs);
    if (!from) return EaToData<S, Op, kWrite, kMode>(c);
    src = Core::Big<S>(from);
    if constexpr (kMode == 3) c.r.a[rs] += Increment<S>(rs);
  }
  const int dn = Reg9(c);
  const uint32_t res = Op(c, src, c.r.d[dn]);
  if constexpr (kWrite) WriteData(c, dn, kMask<S>, res);
  constexpr uint32_t kIdle = S == 4 ? (kWrite && kImmediate ? 4 : 2) : 0;
  c.cycles = c.BusCyclesEnd(kLength + (kImmediate ? 0 : kBusWords<S>)) + kIdle;
  c.SkipInPage(code, kLength);
}

// #imm,Dn made at once when its words lie in the code page (see CodeInPage); else by the
// general handler, reached by a jump, so that this one keeps no registers for it.
template <int S, BinaryOp<S> Op, bool kWrite>
void ImmediateToDataInPage(Core& c) {
  constexpr uint32_t kLength = 1 + kBusWords<S>;
  if (!c.CodeInPage(kLength)) return ImmediateToEa<S, Op, kWrite, 0>(c);
  const uint8_t* code = c.Code();
  const int reg = Reg(c);
  const uint32_t res = Op(c, ImmediateAt<S>(c, code), c.r.d[reg]);
  if constexpr (kWrite) WriteData(c, reg, kMask<S>, res);
  c.cycles = c.BusCyclesEnd(kLength) + (S == 4 ? (kWrite ? 4 : 2) : 0);
  c.SkipInPage(code, kLength);
}

// What a read-modify-write makes of its operand, given the instruction's code words.
template <int S>
using Update = uint32_t (*)(Core&, const uint8_t* code, uint32_t operand);

// A read-modify-write of an operand in (An), (An)+ or d16(An), `kLength` words long with the
// displacement its last extension word, made at once when its code words and its operand
// reach no device (aligned, in one page mapped for writing); else by `General`. The code words
// are read before the operand is written, as the prefetch reads them before the write.
template <int S, int kMode, uint32_t kLength, Update<S> Make, Handler General>
void UpdateInPage(Core& c) {
  if (!c.CodeInPage(kLength)) return General(c);
  const uint8_t* code = c.Code();
  const int reg = Reg(c);
  const uint32_t displacement = kMode == 5 ? Sext16(c.ExtensionAt(code, kLength - 2)) : 0;
  uint8_t* p = c.UpdateSpan<S>(c.r.a[reg] + displacement);
  if (!p) return General(c);
  const uint64_t end = c.BusCyclesEnd(kLength + 2 * kBusWords<S>);
  const uint32_t res = Make(c, code, Core::Big<S>(p));
  c.SkipInPage(code, kLength);
  if constexpr (kMode == 3) c.r.a[reg] += Increment<S>(reg);
  Core::StoreBig<S>(p, res);
  c.cycles = end;
}

// The handler for a read-modify-write shape in mode M: UpdateInPage where it has one.
template <int S, int M, uint32_t kWords, Update<S> Make, Handler General>
constexpr Handler UpdateHandler() {
  if constexpr (InPageMemoryMode(M)) {
    return UpdateInPage<S, M, 1 + kWords + (M == 5 ? 1 : 0), Make, General>;
  }
  return General;
}

template <int S, BinaryOp<S> Op>
M68K_OPERAND_INLINE uint32_t DataToEaUpdate(Core& c, const uint8_t*, uint32_t operand) {
  return Op(c, c.r.d[Reg9(c)], operand);
}
template <int S, BinaryOp<S> Op>
M68K_OPERAND_INLINE uint32_t ImmediateUpdate(Core& c, const uint8_t* code, uint32_t operand) {
  return Op(c, ImmediateAt<S>(c, code), operand);
}

template <int S, BinaryOp<S> Op, bool kWrite>
constexpr ModeHandlers kEaToData = ForEachMode([]<int M>() -> Handler {
  if constexpr (M == 7 || InPageMemoryMode(M)) {
    return EaToDataInPage<S, Op, kWrite, M>;
  } else {
    return EaToData<S, Op, kWrite, M>;
  }
});
template <int S, BinaryOp<S> Op>
constexpr ModeHandlers kDataToEa = ForEachMode([]<int M>() -> Handler {
  return UpdateHandler<S, M, 0, DataToEaUpdate<S, Op>, DataToEa<S, Op, M>>();
});
template <int S, BinaryOp<S> Op, bool kWrite>
constexpr ModeHandlers kImmediateToEa = ForEachMode([]<int M>() -> Handler {
  if constexpr (M == 0) {
    return ImmediateToDataInPage<S, Op, kWrite>;
  } else if constexpr (kWrite) {
    return UpdateHandler<S, M, kBusWords<S>, ImmediateUpdate<S, Op>,
                         ImmediateToEa<S, Op, kWrite, M>>();
  } else {
    return ImmediateToEa<S, Op, kWrite, M>;
  }
});

}  // namespace m68k
