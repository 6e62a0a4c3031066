// Condition codes of the arithmetic and logic unit, and the instruction shapes shared by the
// two-operand families (ADD, SUB, CMP, AND, OR, EOR): each shape is one bus sequence. The
// shapes are out of line: the in-page handlers (in_page.h) jump to them.
#pragma once

#include <array>
#include <type_traits>

#include "engine/m68k/core.h"
#include "engine/m68k/ea.h"
#include "engine/m68k/opcode_table.h"

namespace m68k {

// SR's bits 5 to 7 are always clear (see SetCcr), so a change of the whole CCR writes the low
// byte alone.
inline void SetFlags(Core& c, uint16_t mask, uint16_t flags) {
  const uint16_t keep = mask == kCcr ? 0xFF00 : static_cast<uint16_t>(~mask);
  c.r.sr = static_cast<uint16_t>((c.r.sr & keep) | flags);
}

// N and Z of a byte result, looked up: fewer operations than working them out, for the byte
// moves that sample replay makes all the time.
inline constexpr std::array<uint8_t, 256> kByteNz = [] {
  std::array<uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v) t[v] = static_cast<uint8_t>((v & 0x80 ? kN : 0) | (v ? 0 : kZ));
  return t;
}();
template <int S>
uint16_t NzFlags(uint32_t result) {
  if constexpr (S == 1) return kByteNz[result & 0xFF];
  return static_cast<uint16_t>((result & kMsb<S> ? kN : 0) | ((result & kMask<S>) ? 0 : kZ));
}

template <int S>
M68K_OPERAND_INLINE uint32_t LogicFlags(Core& c, uint32_t result) {
  SetFlags(c, kN | kZ | kV | kC, NzFlags<S>(result));
  return result & kMask<S>;
}

// An operand of S bytes as an unsigned and a signed integer of that width.
template <int S>
using UnsignedOf =
    std::conditional_t<S == 1, uint8_t, std::conditional_t<S == 2, uint16_t, uint32_t>>;
template <int S>
using SignedOf = std::make_signed_t<UnsignedOf<S>>;

// The condition codes of dst + src + x (`kSub` false) or dst - src - x: carry out and signed
// overflow of the two steps, which the compiler takes from the host's own flags. The two
// steps cannot both carry; they overflow both only where the sum comes back into range.
// `extended` (ADDX, SUBX, NEGX): Z is only ever cleared, so a chain tests a whole multi-word
// value. `keep_x` for CMP, which leaves X alone.
template <int S, bool kSub>
M68K_OPERAND_INLINE uint32_t ArithmeticFlags(Core& c, uint32_t src, uint32_t dst, uint32_t x,
                                             bool extended, bool keep_x) {
  using U = UnsignedOf<S>;
  using I = SignedOf<S>;
  const auto step = [](auto a, auto b, auto* out) {
    return kSub ? __builtin_sub_overflow(a, b, out) : __builtin_add_overflow(a, b, out);
  };
  U partial, res;
  const bool carry = step(U(dst), U(src), &partial) | step(partial, U(x), &res);
  I signed_partial, signed_res;
  const bool overflow =
      step(I(dst), I(src), &signed_partial) ^ step(signed_partial, static_cast<I>(x), &signed_res);
  const uint16_t carried = keep_x ? kC : kC | kX;
  uint16_t f =
      static_cast<uint16_t>((carry ? carried : 0) | (overflow ? kV : 0) | (res & kMsb<S> ? kN : 0));
  if (res == 0) f |= extended ? (c.r.sr & kZ) : kZ;
  SetFlags(c, keep_x ? kN | kZ | kV | kC : kCcr, f);
  return res;
}

template <int S>
M68K_OPERAND_INLINE uint32_t AddFlags(Core& c, uint32_t src, uint32_t dst, uint32_t x,
                                      bool extended) {
  return ArithmeticFlags<S, false>(c, src, dst, x, extended, false);
}

// dst - src - x.
template <int S>
M68K_OPERAND_INLINE uint32_t SubFlags(Core& c, uint32_t src, uint32_t dst, uint32_t x,
                                      bool extended, bool keep_x = false) {
  return ArithmeticFlags<S, true>(c, src, dst, x, extended, keep_x);
}

template <int S>
M68K_OPERAND_INLINE uint32_t OpAdd(Core& c, uint32_t src, uint32_t dst) {
  return AddFlags<S>(c, src, dst, 0, false);
}
template <int S>
M68K_OPERAND_INLINE uint32_t OpSub(Core& c, uint32_t src, uint32_t dst) {
  return SubFlags<S>(c, src, dst, 0, false);
}
template <int S>
M68K_OPERAND_INLINE uint32_t OpCmp(Core& c, uint32_t src, uint32_t dst) {
  return SubFlags<S>(c, src, dst, 0, false, true);
}
template <int S>
M68K_OPERAND_INLINE uint32_t OpAnd(Core& c, uint32_t src, uint32_t dst) {
  return LogicFlags<S>(c, src & dst);
}
template <int S>
M68K_OPERAND_INLINE uint32_t OpOr(Core& c, uint32_t src, uint32_t dst) {
  return LogicFlags<S>(c, src | dst);
}
template <int S>
M68K_OPERAND_INLINE uint32_t OpEor(Core& c, uint32_t src, uint32_t dst) {
  return LogicFlags<S>(c, src ^ dst);
}

template <int S>
using BinaryOp = uint32_t (*)(Core&, uint32_t, uint32_t);

inline bool IsRegisterOrImmediate(const Operand& o) {
  return o.kind == Operand::kData || o.kind == Operand::kAddress || o.kind == Operand::kImmediate;
}

inline int Mode(const Core& c) {
  return (c.ir >> 3) & 7;
}
inline int Reg(const Core& c) {
  return c.ir & 7;
}
inline int Reg9(const Core& c) {
  return (c.ir >> 9) & 7;
}
// The source mode of a handler made for one (kMode >= 0), else the opcode's.
template <int kMode>
int SourceMode(const Core& c) {
  return kMode < 0 ? Mode(c) : kMode;
}

inline void WriteData(Core& c, int reg, uint32_t mask, uint32_t value) {
  c.r.d[reg] = (c.r.d[reg] & ~mask) | (value & mask);
}

// <ea>,Dn. Long forms spend 2 more clocks, 4 for a register or immediate source (CMP: 2).
template <int S, BinaryOp<S> Op, bool kWrite, int kMode = -1>
[[gnu::noinline]] void EaToData(Core& c) {
  Operand o = c.Decode<S>(SourceMode<kMode>(c), Reg(c));
  const uint32_t src = c.Load<S>(o);
  const int dn = Reg9(c);
  const uint32_t res = Op(c, src, c.r.d[dn]);
  if constexpr (kWrite) WriteData(c, dn, kMask<S>, res);
  c.Prefetch(S == 4 ? (kWrite && IsRegisterOrImmediate(o) ? 4 : 2) : 0);
}

// Dn,<ea>: read, prefetch, write back. EOR to a data register spends 4 more clocks when long.
template <int S, BinaryOp<S> Op, int kMode = -1>
[[gnu::noinline]] void DataToEa(Core& c) {
  Operand o = c.Decode<S>(SourceMode<kMode>(c), Reg(c));
  const uint32_t res = Op(c, c.r.d[Reg9(c)], c.LoadForUpdate<S>(o));
  c.Prefetch();
  if (o.kind == Operand::kData && S == 4) c.Idle(4);
  c.Store<S>(o, res);
}

// #imm,<ea>: the immediate words come first, then the operand as above.
template <int S, BinaryOp<S> Op, bool kWrite, int kMode = -1>
[[gnu::noinline]] void ImmediateToEa(Core& c) {
  const uint32_t imm = c.Load<S>(c.Decode<S>(7, 4));
  Operand o = c.Decode<S>(SourceMode<kMode>(c), Reg(c));
  const uint32_t res = Op(c, imm, kWrite ? c.LoadForUpdate<S>(o) : c.Load<S>(o));
  c.Prefetch();
  if (o.kind == Operand::kData && S == 4) c.Idle(kWrite ? 4 : 2);
  if constexpr (kWrite) c.Store<S>(o, res);
}

}  // namespace m68k
