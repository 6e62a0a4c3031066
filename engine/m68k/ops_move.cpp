// MOVE, MOVEA, MOVEQ, moves of SR, CCR and USP, EXG, SWAP, EXT, LEA, PEA, LINK, UNLK.
#include <array>
#include <utility>

#include "engine/m68k/in_page.h"
#include "engine/m68k/opcode_table.h"

namespace m68k {

namespace {

// Pushed PC of an address error on MOVE's write, relative to the prefetch address: two less
// when the destination read an extension word (MOVE.w/MOVE.l files).
int WriteFaultPc(int mode) {
  return mode >= 5 ? -2 : 0;
}

bool InMemory(const Operand& o) {
  return o.kind == Operand::kMemory || o.kind == Operand::kProgram;
}

// MOVE's destination. (An)+ advances after the write and -(An) of a long faults on its low
// word with An unchanged: a faulting write leaves the register as it was. After a memory
// source, abs.L reads its low word before the write and refills the queue behind it only
// afterwards (MOVE files); `refill_after` says so.
template <int S>
M68K_OPERAND_INLINE Operand MoveDestination(Core& c, int mode, int reg, bool from_memory,
                                            bool& refill_after) {
  refill_after = false;
  if (mode == 3 && S != 1 && (c.r.a[reg] & 1)) {
    c.fault_pc = 0;
    c.AddressError(c.r.a[reg], false, c.DataFc());
  }
  if (mode == 4 && S == 4 && (c.r.a[reg] & 1)) {
    c.fault_pc = -2;
    c.AddressError(c.r.a[reg] - 2, false, c.DataFc());
  }
  if (mode == 7 && reg == 1 && from_memory) {
    refill_after = true;
    c.fault_pc = 0;
    const uint32_t high = c.irc;
    return {Operand::kMemory, 0, 0, high << 16 | c.BusRead16(c.pc, c.ProgramFc())};
  }
  Operand dst = c.Decode<S>(mode, reg, false);
  c.fault_pc = static_cast<int8_t>(mode == 4 ? -2 : WriteFaultPc(mode));
  return dst;
}

// The flags a long MOVE has set when its first write faults (MOVE.l file). From a register:
// none for (An) and (An)+, N and Z of the high word for d16(An) and d8(An,Xn), for the others
// also V and C cleared. From memory: V and C cleared, N and Z of the low word for (An), (An)+
// and abs.L, of the high word otherwise.
void LongMoveEarlyFlags(Core& c, int mode, int reg, bool from_memory, uint32_t v) {
  if (!from_memory && (mode == 2 || mode == 3)) return;
  const bool low = from_memory && (mode == 2 || mode == 3 || (mode == 7 && reg == 1));
  const uint16_t nz = NzFlags<2>(low ? v : v >> 16);
  if (!from_memory && (mode == 5 || mode == 6)) {
    SetFlags(c, kN | kZ, nz);
  } else {
    SetFlags(c, kN | kZ | kV | kC, nz);
  }
}

// Byte and word flags are set before the write. A predecrement destination is written after
// the prefetch; a long one keeps its opcode in IR until the write is done (the frame shows it).
// kSrc and kDst fix the source and destination modes where the table gives each pair its own
// handler; -1 reads them from the opcode.
template <int S, int kSrc = -1, int kDst = -1>
[[gnu::noinline]] void Move(Core& c) {
  Operand src = c.Decode<S>(kSrc < 0 ? Mode(c) : kSrc, Reg(c));
  const uint32_t v = c.Load<S>(src);
  const bool from_memory = InMemory(src);
  const int dmode = kDst < 0 ? (c.ir >> 6) & 7 : kDst, dreg = Reg9(c);
  if constexpr (S == 4) {
    LongMoveEarlyFlags(c, dmode, dreg, from_memory, v);
  } else {
    LogicFlags<S>(c, v);
  }
  bool refill_after;
  if (dmode == 4 && S == 4) {
    const uint16_t next = c.Fetch();
    Operand dst = MoveDestination<S>(c, dmode, dreg, from_memory, refill_after);
    c.Store<S>(dst, v);
    c.ir = c.irc;
    c.irc = next;
  } else {
    if (dmode == 4) c.Prefetch();
    Operand dst = MoveDestination<S>(c, dmode, dreg, from_memory, refill_after);
    c.Store<S>(dst, v);
    if (refill_after) {
      c.pc += 2;
      c.irc = c.Fetch();
    }
    if (dmode != 4) c.Prefetch();
  }
  if constexpr (S == 4) LogicFlags<S>(c, v);
}

template <int S, int kMode = -1>
[[gnu::noinline]] void MoveAddress(Core& c) {
  const uint32_t v = c.Load<S>(c.Decode<S>(SourceMode<kMode>(c), Reg(c)));
  c.r.a[Reg9(c)] = S == 2 ? Sext16(static_cast<uint16_t>(v)) : v;
  c.Prefetch();
}

// MOVE and MOVEA from a register, an immediate, (An), (An)+ or d16(An) to a register or one
// of those, made at once when no device sees any of it (see CodeInPage); else by `General`.
// The write goes before the last prefetch, which may read what it wrote. kDst 1 is MOVEA: no
// flags, a word sign-extended.
template <int S, int kSrc, int kDst, Handler General>
void MoveInPage(Core& c) {
  constexpr bool kFromMemory = kSrc >= 2 && kSrc != 7, kToMemory = kDst >= 2;
  constexpr uint32_t kSrcWords = kSrc == 5 ? 1 : kSrc == 7 ? kBusWords<S> : 0;
  constexpr uint32_t kLength = 1 + kSrcWords + (kDst == 5 ? 1 : 0);
  const int rs = Reg(c), rd = Reg9(c);
  if ((kSrc == 7 && rs != 4) || !c.CodeInPage(kLength)) return General(c);
  const uint8_t* code = c.Code();
  const uint8_t* from = nullptr;
  if constexpr (kFromMemory) {
    from = SourceSpan<S, kSrc>(c, rs);
    if (!from) return General(c);
  }
  const uint32_t source_after = c.r.a[rs] + (kSrc == 3 ? Increment<S>(rs) : 0);
  uint8_t* to = nullptr;
  if constexpr (kToMemory) {
    const uint32_t base = kSrc == 3 && rs == rd ? source_after : c.r.a[rd];
    to = c.UpdateSpan<S>(base + (kDst == 5 ? Sext16(c.ExtensionAt(code, kSrcWords)) : 0));
    if (!to) return General(c);
  }
  uint32_t v = kFromMemory ? Core::Big<S>(from) : (kSrc == 0 ? c.r.d[rs] : c.r.a[rs]);
  if constexpr (kSrc == 7) v = S == 4 ? uint32_t{c.irc} << 16 | Core::Word(code) : c.irc;
  const uint64_t end = c.BusCyclesEnd(kLength + (kFromMemory + kToMemory) * kBusWords<S>);
  if constexpr (kSrc == 3) c.r.a[rs] = source_after;
  if constexpr (kDst != 1) LogicFlags<S>(c, v);
  if constexpr (kDst == 0) WriteData(c, rd, kMask<S>, v);
  if constexpr (kDst == 1) c.r.a[rd] = S == 2 ? Sext16(static_cast<uint16_t>(v)) : v;
  if constexpr (kToMemory) {
    const uint16_t next = c.ExtensionAt(code, kLength - 1);
    Core::StoreBig<S>(to, v);
    if constexpr (kDst == 3) c.r.a[rd] += Increment<S>(rd);
    c.ir = next;
    c.irc = c.ExtensionAt(code, kLength);
    c.pc += 2 * kLength;
  } else {
    c.SkipInPage(code, kLength);
  }
  c.cycles = end;
}

// The shapes MoveInPage makes. Of the moves between registers only the long ones gain: the
// general handler works out their flags twice, as a fault would leave them and then whole.
template <int S, int kSrc, int kDst>
constexpr Handler MoveHandler() {
  constexpr bool src_ok = kSrc <= 1 || kSrc == 7 || InPageMemoryMode(kSrc);
  constexpr bool dst_ok = kDst == 0 || InPageMemoryMode(kDst);
  if constexpr (src_ok && dst_ok && !(kSrc <= 1 && kDst == 0 && S != 4)) {
    return MoveInPage<S, kSrc, kDst, Move<S, kSrc, kDst>>;
  }
  return Move<S, kSrc, kDst>;
}

void MoveQuick(Core& c) {
  c.r.d[Reg9(c)] = LogicFlags<4>(c, static_cast<uint32_t>(static_cast<int8_t>(c.ir)));
  c.Prefetch();
}

void MoveFromSr(Core& c) {
  Operand o = c.Decode<2>(Mode(c), Reg(c));
  if (o.kind != Operand::kData) c.Load<2>(o);
  c.Prefetch();
  if (o.kind == Operand::kData) c.Idle(2);
  c.Store<2>(o, c.r.sr);
}

// MOVE to CCR and to SR: 12 clocks plus the operand; the queue is refilled afterwards.
template <bool kWholeSr>
void MoveToStatus(Core& c) {
  if (kWholeSr && !c.supervisor()) return c.PrivilegeViolation();
  const uint16_t v = static_cast<uint16_t>(c.Load<2>(c.Decode<2>(Mode(c), Reg(c))));
  c.Idle(4);
  if constexpr (kWholeSr) {
    c.SetSr(v);
  } else {
    c.SetCcr(v);
  }
  c.Jump(c.pc - 2);
}

void MoveUsp(Core& c) {
  if (!c.supervisor()) return c.PrivilegeViolation();
  if (c.ir & 8) {
    c.r.a[Reg(c)] = c.r.usp;
  } else {
    c.r.usp = c.r.a[Reg(c)];
  }
  c.Prefetch();
}

void Exchange(Core& c) {
  const int mode = (c.ir >> 3) & 0x1F;
  uint32_t& x = mode == 0x09 ? c.r.a[Reg9(c)] : c.r.d[Reg9(c)];
  uint32_t& y = mode == 0x08 ? c.r.d[Reg(c)] : c.r.a[Reg(c)];
  const uint32_t t = x;
  x = y;
  y = t;
  c.Prefetch(2);
}

void Swap(Core& c) {
  uint32_t& d = c.r.d[Reg(c)];
  d = LogicFlags<4>(c, d >> 16 | d << 16);
  c.Prefetch();
}

template <int S>
void Extend(Core& c) {
  uint32_t& d = c.r.d[Reg(c)];
  if constexpr (S == 2) {
    WriteData(c, Reg(c), 0xFFFF, LogicFlags<2>(c, static_cast<uint32_t>(static_cast<int8_t>(d))));
  } else {
    d = LogicFlags<4>(c, Sext16(static_cast<uint16_t>(d)));
  }
  c.Prefetch();
}

// The indexed modes cost LEA and PEA 2 more clocks than an operand fetch.
int ControlIdle(int mode, int reg) {
  return mode == 6 || (mode == 7 && reg == 3) ? 2 : 0;
}

template <int kMode = -1>
[[gnu::noinline]] void LoadAddress(Core& c) {
  const int mode = SourceMode<kMode>(c);
  const uint32_t a = c.ControlAddress(mode, Reg(c), true);
  c.Idle(2 * ControlIdle(mode, Reg(c)));
  c.r.a[Reg9(c)] = a;
  c.Prefetch();
}

// LEA of the modes with extension words, made at once when they lie in the code page (see
// CodeInPage); else by the general handler. Only the queue's fetches go on the bus, with an
// index's idle clocks between the extension word and the prefetch.
template <int kMode>
void LoadAddressInPage(Core& c) {
  const int reg = Reg(c);
  const uint32_t length = kMode == 7 && reg == 1 ? 3 : 2;
  if (!c.CodeInPage(length)) return LoadAddress<kMode>(c);
  const uint8_t* code = c.Code();
  const uint16_t ext = c.irc;
  const uint32_t base = kMode == 7 ? c.pc - 2 : c.r.a[reg];
  uint32_t a = base + Sext16(ext);
  if (kMode == 6 || (kMode == 7 && reg == 3)) a = Indexed(c.r, base, ext);
  if (kMode == 7 && reg == 0) a = Sext16(ext);
  if (kMode == 7 && reg == 1) a = uint32_t{ext} << 16 | Core::Word(code);
  c.r.a[Reg9(c)] = a;
  c.cycles = c.BusCyclesEnd(1) + 2 * ControlIdle(kMode, reg);
  c.cycles = c.BusCyclesEnd(length - 1);
  c.SkipInPage(code, length);
}

template <int kMode = -1>
void PushAddress(Core& c) {
  const int mode = SourceMode<kMode>(c);
  const uint32_t a = c.ControlAddress(mode, Reg(c), true);
  c.Idle(2 * ControlIdle(mode, Reg(c)));
  c.fault_pc = 0;
  c.Prefetch();
  c.Push32(a);
}

void Link(Core& c) {
  const int reg = Reg(c);
  const uint32_t value = c.r.a[reg];  // LINK A7 pushes A7 as it was (LINK file)
  c.A7() -= 4;
  c.fault_pc = 0;
  c.WriteLongDescending(c.A7(), value);
  c.r.a[reg] = c.A7();
  c.A7() += Sext16(c.Extension());
  c.Prefetch();
}

void Unlink(Core& c) {
  const int reg = Reg(c);
  const uint32_t frame = c.r.a[reg];
  c.fault_pc = 0;
  const uint32_t v = c.Read<4>(frame);  // an odd frame pointer faults before A7 moves
  c.A7() = frame + 4;
  c.r.a[reg] = v;
  c.Prefetch();
}

}  // namespace

template <int S>
constexpr uint16_t kMoveSources = S == 1 ? ea::kData : ea::kAll;

#ifdef __OPTIMIZE_SIZE__
template <int S>
constexpr Pattern kMoveRows[] = {
    SizedRow<S>("00zz rrrmmm mmmrrr", Move<S>, kMoveSources<S>, ea::kDataAlterable),
};
#else
// MOVE is the commonest instruction: outside a build for size each pair of source and
// destination modes gets a handler with both fixed, which drops their decoding at run time.
// (The rows for an address register destination match nothing: that is MOVEA.)
template <int S, int kSrc, int kDst>
consteval Pattern MoveModeRow() {
  Pattern row = SizedRow<S>("00zz rrrmmm mmmrrr", MoveHandler<S, kSrc, kDst>(), kMoveSources<S>,
                            ea::kDataAlterable);
  row.match = static_cast<uint16_t>(row.match | kDst << 6 | kSrc << 3);
  row.mask = static_cast<uint16_t>(row.mask | 0x01F8);
  return row;
}
template <int S, int... kModes>
consteval std::array<Pattern, sizeof...(kModes)> MoveModeRows(
    std::integer_sequence<int, kModes...>) {
  return {MoveModeRow<S, kModes / 8, kModes % 8>()...};
}
template <int S>
constexpr auto kMoveRows = MoveModeRows<S>(std::make_integer_sequence<int, 64>{});
#endif

constexpr ModeHandlers kLoadAddress = ForEachMode([]<int M>() -> Handler {
  if constexpr (M >= 5) return LoadAddressInPage<M>;
  return LoadAddress<M>;
});
constexpr ModeHandlers kPushAddress =
    ForEachMode([]<int M>() -> Handler { return PushAddress<M>; });
template <int S>
constexpr ModeHandlers kMoveAddress = ForEachMode([]<int M>() -> Handler {
  if constexpr (M == 7 || InPageMemoryMode(M)) return MoveInPage<S, M, 1, MoveAddress<S, M>>;
  return MoveAddress<S, M>;
});
template <int S>
constexpr Pattern kMoveAddressRows[] = {
    SizedRow<S>("00zz aaa001 mmmrrr", kMoveAddress<S>, ea::kAll),
};

constexpr Pattern kMoveOtherRows[] = {
    Row("0111 ddd0 iiii iiii", MoveQuick),
    Row("0100 0000 11mm mrrr", MoveFromSr, ea::kDataAlterable),
    Row("0100 0100 11mm mrrr", MoveToStatus<false>, ea::kData),
    Row("0100 0110 11mm mrrr", MoveToStatus<true>, ea::kData),
    Row("0100 1110 0110 drrr", MoveUsp),
    Row("1100 xxx1 0100 0yyy", Exchange),
    Row("1100 xxx1 0100 1yyy", Exchange),
    Row("1100 xxx1 1000 1yyy", Exchange),
    Row("0100 1000 0100 0rrr", Swap),
    Row("0100 1000 1000 0rrr", Extend<2>),
    Row("0100 1000 1100 0rrr", Extend<4>),
    Row("0100 aaa1 11mm mrrr", kLoadAddress, ea::kControl),
    Row("0100 1000 01mm mrrr", kPushAddress, ea::kControl),
    Row("0100 1110 0101 0rrr", Link),
    Row("0100 1110 0101 1rrr", Unlink),
};

void AddMoveOps(TableBuilder& t) {
  t.Add(kMoveRows<1>);
  t.Add(kMoveRows<2>);
  t.Add(kMoveAddressRows<2>);
  t.Add(kMoveRows<4>);
  t.Add(kMoveAddressRows<4>);
  t.Add(kMoveOtherRows);
}

}  // namespace m68k
