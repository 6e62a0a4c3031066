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
  c.Prefetch();
  c.Idle((S == 4 ? 4 : 2) + 2 * count);
}

template <int kKind, bool kLeft>
void ShiftMemory(Core& c) {
  Operand o = c.Decode<2>(Mode(c), Reg(c));
  const uint32_t res = Shift<2, kKind, kLeft>(c, c.Load<2>(o), 1);
  c.Prefetch();
  c.Store<2>(o, res);
}

template <int kKind>
void AddKind(TableBuilder& t, const std::string& ss, auto right, auto left) {
  const std::string type = kKind == kArithmetic     ? "00"
                           : kKind == kLogical      ? "01"
                           : kKind == kRotateExtend ? "10"
                                                    : "11";
  t.Add("1110 ccc0" + ss + "i" + type + "rrr", right);
  t.Add("1110 ccc1" + ss + "i" + type + "rrr", left);
}

template <int S>
struct ShiftFamily {
  template <int kKind>
  static void AddOne(TableBuilder& t, const std::string& ss) {
    AddKind<kKind>(t, ss, ShiftRegister<S, kKind, false>, ShiftRegister<S, kKind, true>);
  }
  static void Add(TableBuilder& t, const std::string& ss) {
    AddOne<kArithmetic>(t, ss);
    AddOne<kLogical>(t, ss);
    AddOne<kRotateExtend>(t, ss);
    AddOne<kRotate>(t, ss);
  }
};

template <int kKind>
void AddMemory(TableBuilder& t) {
  const std::string type = kKind == kArithmetic     ? "00"
                           : kKind == kLogical      ? "01"
                           : kKind == kRotateExtend ? "10"
                                                    : "11";
  t.Add("1110 0" + type + "0 11mm mrrr", ShiftMemory<kKind, false>, ea::kMemoryAlterable);
  t.Add("1110 0" + type + "1 11mm mrrr", ShiftMemory<kKind, true>, ea::kMemoryAlterable);
}

}  // namespace

void AddShiftOps(TableBuilder& t) {
  AddSized<ShiftFamily>(t);
  AddMemory<kArithmetic>(t);
  AddMemory<kLogical>(t);
  AddMemory<kRotateExtend>(t);
  AddMemory<kRotate>(t);
}

}  // namespace m68k
