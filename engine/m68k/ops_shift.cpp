// ASL/ASR, LSL/LSR, ROXL/ROXR, ROL/ROR on registers (by count) and on memory words (by one).
#include "engine/m68k/alu.h"
#include "engine/m68k/opcode_table.h"

namespace m68k {

namespace {

enum Kind { kArithmetic, kLogical, kRotateExtend, kRotate };

// One bit at a time: counts reach 63, and ASL's V records any change of the sign bit on the way.
template <int S, int kKind, bool kLeft>
uint32_t Shift(Core& c, uint32_t value, int count) {
  uint32_t v = value & kMask<S>;
  bool carry = false, overflow = false, x = c.r.sr & kX;
  for (int i = 0; i < count; ++i) {
    const bool out = kLeft ? (v & kMsb<S>) != 0 : (v & 1) != 0;
    uint32_t in = 0;
    if (kKind == kArithmetic && !kLeft) in = v & kMsb<S>;
    if (kKind == kRotateExtend) in = x ? (kLeft ? 1 : kMsb<S>) : 0;
    if (kKind == kRotate) in = out ? (kLeft ? 1 : kMsb<S>) : 0;
    const uint32_t before = v;
    v = ((kLeft ? v << 1 : v >> 1) & kMask<S>) | in;
    if (kKind == kArithmetic && kLeft && ((before ^ v) & kMsb<S>)) overflow = true;
    carry = out;
    if (kKind != kRotate) x = out;
  }
  if (count == 0 && kKind == kRotateExtend) carry = x;
  uint16_t f = static_cast<uint16_t>(NzFlags<S>(v) | (carry ? kC : 0) | (overflow ? kV : 0));
  uint16_t mask = kN | kZ | kV | kC;
  if (kKind != kRotate && count > 0) {
    f |= x ? kX : 0;
    mask |= kX;
  }
  SetFlags(c, mask, f);
  return v;
}

template <int S, int kKind, bool kLeft>
void ShiftRegister(Core& c) {
  const int field = Reg9(c);
  const int count = c.ir & 0x20 ? c.r.d[field] & 63 : (field ? field : 8);
  uint32_t& d = c.r.d[Reg(c)];
  WriteData(c, Reg(c), kMask<S>, Shift<S, kKind, kLeft>(c, d, count));
  c.Prefetch((S == 4 ? 4 : 2) + 2 * count);
}

template <int kKind, bool kLeft>
void ShiftMemory(Core& c) {
  Operand o = c.Decode<2>(Mode(c), Reg(c));
  const uint32_t res = Shift<2, kKind, kLeft>(c, c.LoadForUpdate<2>(o), 1);
  c.Prefetch();
  c.Store<2>(o, res);
}

}  // namespace

template <int S>
constexpr Pattern kShiftRows[] = {
    SizedRow<S>("1110 ccc0 ss i00 rrr", ShiftRegister<S, kArithmetic, false>),
    SizedRow<S>("1110 ccc1 ss i00 rrr", ShiftRegister<S, kArithmetic, true>),
    SizedRow<S>("1110 ccc0 ss i01 rrr", ShiftRegister<S, kLogical, false>),
    SizedRow<S>("1110 ccc1 ss i01 rrr", ShiftRegister<S, kLogical, true>),
    SizedRow<S>("1110 ccc0 ss i10 rrr", ShiftRegister<S, kRotateExtend, false>),
    SizedRow<S>("1110 ccc1 ss i10 rrr", ShiftRegister<S, kRotateExtend, true>),
    SizedRow<S>("1110 ccc0 ss i11 rrr", ShiftRegister<S, kRotate, false>),
    SizedRow<S>("1110 ccc1 ss i11 rrr", ShiftRegister<S, kRotate, true>),
};

constexpr Pattern kShiftMemoryRows[] = {
    Row("1110 0000 11mm mrrr", ShiftMemory<kArithmetic, false>, ea::kMemoryAlterable),
    Row("1110 0001 11mm mrrr", ShiftMemory<kArithmetic, true>, ea::kMemoryAlterable),
    Row("1110 0010 11mm mrrr", ShiftMemory<kLogical, false>, ea::kMemoryAlterable),
    Row("1110 0011 11mm mrrr", ShiftMemory<kLogical, true>, ea::kMemoryAlterable),
    Row("1110 0100 11mm mrrr", ShiftMemory<kRotateExtend, false>, ea::kMemoryAlterable),
    Row("1110 0101 11mm mrrr", ShiftMemory<kRotateExtend, true>, ea::kMemoryAlterable),
    Row("1110 0110 11mm mrrr", ShiftMemory<kRotate, false>, ea::kMemoryAlterable),
    Row("1110 0111 11mm mrrr", ShiftMemory<kRotate, true>, ea::kMemoryAlterable),
};

void AddShiftOps(TableBuilder& t) {
  t.Add(kShiftRows<1>);
  t.Add(kShiftRows<2>);
  t.Add(kShiftRows<4>);
  t.Add(kShiftMemoryRows);
}

}  // namespace m68k
