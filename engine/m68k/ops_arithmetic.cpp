// ADD, SUB, CMP and their address, immediate, quick and extended forms; NEG, NEGX, CLR, TST.
#include "engine/m68k/in_page.h"
#include "engine/m68k/opcode_table.h"

namespace m68k {

namespace {

template <int S>
uint32_t SourceLong(uint32_t v) {
  return S == 2 ? Sext16(static_cast<uint16_t>(v)) : v;
}

// ADDA, SUBA: the whole address register, no flags.
template <int S, bool kSub, int kMode = -1>
void AddressArith(Core& c) {
  Operand o = c.Decode<S>(SourceMode<kMode>(c), Reg(c));
  const uint32_t src = SourceLong<S>(c.Load<S>(o));
  uint32_t& an = c.r.a[Reg9(c)];
  an = kSub ? an - src : an + src;
  c.Prefetch(S == 2 || IsRegisterOrImmediate(o) ? 4 : 2);
}

template <int S, int kMode = -1>
void CompareAddress(Core& c) {
  Operand o = c.Decode<S>(SourceMode<kMode>(c), Reg(c));
  const uint32_t src = SourceLong<S>(c.Load<S>(o));
  SubFlags<4>(c, src, c.r.a[Reg9(c)], 0, false, true);
  c.Prefetch(2);
}

// ADDQ, SUBQ: 1 to 8. To an address register: the whole register, no flags.
uint32_t QuickData(const Core& c) {
  return ((c.ir >> 9) & 7) ? (c.ir >> 9) & 7 : 8;
}
void QuickToAddress(Core& c, bool subtract) {
  uint32_t& an = c.r.a[Reg(c)];
  an = subtract ? an - QuickData(c) : an + QuickData(c);
}
template <int S, bool kSub>
M68K_OPERAND_INLINE uint32_t QuickOp(Core& c, uint32_t dst) {
  return kSub ? SubFlags<S>(c, QuickData(c), dst, 0, false)
              : AddFlags<S>(c, QuickData(c), dst, 0, false);
}

template <int S, bool kSub>
M68K_OPERAND_INLINE uint32_t QuickUpdate(Core& c, const uint8_t*, uint32_t operand) {
  return QuickOp<S, kSub>(c, operand);
}

template <int S, bool kSub, int kMode = -1>
[[gnu::noinline]] void Quick(Core& c) {
  if (SourceMode<kMode>(c) == 1) {
    QuickToAddress(c, kSub);
    c.Prefetch(4);
    return;
  }
  Operand o = c.Decode<S>(SourceMode<kMode>(c), Reg(c));
  const uint32_t res = QuickOp<S, kSub>(c, c.LoadForUpdate<S>(o));
  c.Prefetch();
  if (o.kind == Operand::kData && S == 4) c.Idle(4);
  c.Store<S>(o, res);
}

// To a register, with the prefetch from the code page: it cannot fault there, so the register
// may be written first, and the general handler keeps the order where a fault could show it.
template <int S, bool kSub, int kMode>
void QuickToRegisterInPage(Core& c) {
  if (!c.CodeInPage(1)) return Quick<S, kSub, kMode>(c);
  if constexpr (kMode == 1) {
    QuickToAddress(c, kSub);
  } else {
    WriteData(c, Reg(c), kMask<S>, QuickOp<S, kSub>(c, c.r.d[Reg(c)]));
  }
  c.cycles = c.BusCyclesEnd(1) + (kMode == 1 || S == 4 ? 4 : 0);
  c.SkipInPage(c.Code(), 1);
}

template <int S, bool kSub>
uint32_t Extended(Core& c, uint32_t src, uint32_t dst) {
  const uint32_t x = (c.r.sr & kX) ? 1 : 0;
  return kSub ? SubFlags<S>(c, src, dst, x, true) : AddFlags<S>(c, src, dst, x, true);
}

// -(An) of ADDX and SUBX. A long at an odd address faults on its low word at An - 2 with An
// left alone (ADDX.l/SUBX.l files).
template <int S>
Operand ExtendedOperand(Core& c, int reg, bool idle) {
  if (S == 4 && (c.r.a[reg] & 1)) {
    if (idle) c.Idle(2);
    c.fault_pc = 0;
    c.AddressError(c.r.a[reg] - 2, true, c.DataFc());
  }
  return c.Decode<S>(4, reg, idle);
}

// ADDX, SUBX: Dy,Dx or -(Ay),-(Ax), each form its own handler.
template <int S, bool kSub>
void ExtendedRegisters(Core& c) {
  const int rx = Reg9(c);
  WriteData(c, rx, kMask<S>, Extended<S, kSub>(c, c.r.d[Reg(c)], c.r.d[rx]));
  c.Prefetch(S == 4 ? 4 : 0);
}

template <int S, bool kSub>
void ExtendedMemory(Core& c) {
  const int rx = Reg9(c), ry = Reg(c);
  const uint32_t src = c.Load<S>(ExtendedOperand<S>(c, ry, true));
  Operand d = ExtendedOperand<S>(c, rx, false);
  const uint32_t res = Extended<S, kSub>(c, src, c.LoadForUpdate<S>(d));
  c.Prefetch();
  c.Store<S>(d, res);
}

// CMPM (Ay)+,(Ax)+
// An operand of CMPM. At an odd address the first faults with Ay advanced by 2 for a long, the
// second with Ax unchanged (CMP files).
template <int S>
uint32_t CompareOperand(Core& c, int reg, bool first) {
  c.fault_pc = 0;
  if (S != 1 && (c.r.a[reg] & 1)) {
    if (first && S == 4) c.r.a[reg] += 2;
    if (!first || S == 4) c.AddressError(c.r.a[reg] - (first ? 2 : 0), true, c.DataFc());
  }
  Operand o = c.Decode<S>(3, reg);
  c.fault_pc = 0;
  return c.Load<S>(o);
}

template <int S>
void CompareMemory(Core& c) {
  const uint32_t src = CompareOperand<S>(c, Reg(c), true);
  const uint32_t dst = CompareOperand<S>(c, Reg9(c), false);
  SubFlags<S>(c, src, dst, 0, false, true);
  c.Prefetch();
}

template <int S>
uint32_t OpNeg(Core& c, uint32_t, uint32_t dst) {
  return SubFlags<S>(c, dst, 0, 0, false);
}
template <int S>
uint32_t OpNegx(Core& c, uint32_t, uint32_t dst) {
  return Extended<S, true>(c, dst, 0);
}
template <int S>
uint32_t OpClr(Core& c, uint32_t, uint32_t) {
  return LogicFlags<S>(c, 0);
}
template <int S>
uint32_t OpNot(Core& c, uint32_t, uint32_t dst) {
  return LogicFlags<S>(c, ~dst);
}

// One-operand read-modify-write: NEG, NEGX, CLR (which reads too), NOT.
template <int S, BinaryOp<S> Op, int kMode = -1>
[[gnu::noinline]] void Unary(Core& c) {
  Operand o = c.Decode<S>(SourceMode<kMode>(c), Reg(c));
  const uint32_t res = Op(c, 0, c.LoadForUpdate<S>(o));
  c.Prefetch();
  if (o.kind == Operand::kData && S == 4) c.Idle(2);
  c.Store<S>(o, res);
}

template <int S, BinaryOp<S> Op>
M68K_OPERAND_INLINE uint32_t UnaryUpdate(Core& c, const uint8_t*, uint32_t operand) {
  return Op(c, 0, operand);
}

template <int S, int kMode = -1>
void Test(Core& c) {
  LogicFlags<S>(c, c.Load<S>(c.Decode<S>(SourceMode<kMode>(c), Reg(c))));
  c.Prefetch();
}

template <int S, bool kSub>
constexpr ModeHandlers kAddressArith = ForEachMode([]<int M>() -> Handler {
  return AddressArith<S, kSub, M>;
});
template <int S>
constexpr ModeHandlers kCompareAddress = ForEachMode([]<int M>() -> Handler {
  return CompareAddress<S, M>;
});
template <int S, bool kSub>
constexpr ModeHandlers kQuick = ForEachMode([]<int M>() -> Handler {
  if constexpr (M == 0 || M == 1) {
    return QuickToRegisterInPage<S, kSub, M>;
  } else {
    return UpdateHandler<S, M, 0, QuickUpdate<S, kSub>, Quick<S, kSub, M>>();
  }
});
template <int S, BinaryOp<S> Op>
constexpr ModeHandlers kUnary = ForEachMode([]<int M>() -> Handler {
  return UpdateHandler<S, M, 0, UnaryUpdate<S, Op>, Unary<S, Op, M>>();
});
template <int S>
constexpr ModeHandlers kTest = ForEachMode([]<int M>() -> Handler { return Test<S, M>; });

template <int S>
constexpr uint16_t kSourceModes = S == 1 ? ea::kData : ea::kAll;

template <int S>
constexpr uint16_t kQuickModes = S == 1 ? ea::kDataAlterable : ea::kAlterable;

}  // namespace

template <int S>
constexpr Pattern kArithRows[] = {
    SizedRow<S>("1101 ddd0 ss mmmrrr", kEaToData<S, OpAdd<S>, true>, kSourceModes<S>),
    SizedRow<S>("1001 ddd0 ss mmmrrr", kEaToData<S, OpSub<S>, true>, kSourceModes<S>),
    SizedRow<S>("1011 ddd0 ss mmmrrr", kEaToData<S, OpCmp<S>, false>, kSourceModes<S>),
    SizedRow<S>("1101 ddd1 ss mmmrrr", kDataToEa<S, OpAdd<S>>, ea::kMemoryAlterable),
    SizedRow<S>("1001 ddd1 ss mmmrrr", kDataToEa<S, OpSub<S>>, ea::kMemoryAlterable),
    SizedRow<S>("0000 0110 ss mmmrrr", kImmediateToEa<S, OpAdd<S>, true>, ea::kDataAlterable),
    SizedRow<S>("0000 0100 ss mmmrrr", kImmediateToEa<S, OpSub<S>, true>, ea::kDataAlterable),
    SizedRow<S>("0000 1100 ss mmmrrr", kImmediateToEa<S, OpCmp<S>, false>, ea::kDataAlterable),
    SizedRow<S>("0101 qqq0 ss mmmrrr", kQuick<S, false>, kQuickModes<S>),
    SizedRow<S>("0101 qqq1 ss mmmrrr", kQuick<S, true>, kQuickModes<S>),
    SizedRow<S>("1101 xxx1 ss 000yyy", ExtendedRegisters<S, false>),
    SizedRow<S>("1101 xxx1 ss 001yyy", ExtendedMemory<S, false>),
    SizedRow<S>("1001 xxx1 ss 000yyy", ExtendedRegisters<S, true>),
    SizedRow<S>("1001 xxx1 ss 001yyy", ExtendedMemory<S, true>),
    SizedRow<S>("1011 xxx1 ss 001yyy", CompareMemory<S>),
    SizedRow<S>("0100 0100 ss mmmrrr", kUnary<S, OpNeg<S>>, ea::kDataAlterable),
    SizedRow<S>("0100 0000 ss mmmrrr", kUnary<S, OpNegx<S>>, ea::kDataAlterable),
    SizedRow<S>("0100 0010 ss mmmrrr", kUnary<S, OpClr<S>>, ea::kDataAlterable),
    SizedRow<S>("0100 0110 ss mmmrrr", kUnary<S, OpNot<S>>, ea::kDataAlterable),
    SizedRow<S>("0100 1010 ss mmmrrr", kTest<S>, ea::kDataAlterable),
};

constexpr Pattern kAddressArithRows[] = {
    Row("1101 aaa0 11mmmrrr", kAddressArith<2, false>, ea::kAll),
    Row("1101 aaa1 11mmmrrr", kAddressArith<4, false>, ea::kAll),
    Row("1001 aaa0 11mmmrrr", kAddressArith<2, true>, ea::kAll),
    Row("1001 aaa1 11mmmrrr", kAddressArith<4, true>, ea::kAll),
    Row("1011 aaa0 11mmmrrr", kCompareAddress<2>, ea::kAll),
    Row("1011 aaa1 11mmmrrr", kCompareAddress<4>, ea::kAll),
};

void AddArithmeticOps(TableBuilder& t) {
  t.Add(kArithRows<1>);
  t.Add(kArithRows<2>);
  t.Add(kArithRows<4>);
  t.Add(kAddressArithRows);
}

}  // namespace m68k
