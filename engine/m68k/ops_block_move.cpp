// MOVEM and MOVEP: several registers, or a register's bytes, in one instruction.
#include "engine/m68k/alu.h"
#include "engine/m68k/opcode_table.h"

namespace m68k {

namespace {

// Register n of the MOVEM mask order: D0-D7 then A0-A7.
uint32_t& Register(Core& c, int n) {
  return n < 8 ? c.r.d[n] : c.r.a[n - 8];
}

template <int S>
void MoveMultipleToMemory(Core& c) {
  const uint16_t mask = c.Extension();
  c.fault_pc = 0;
  if (Mode(c) == 4) {
    // Predecrement: the mask is reversed (bit 0 is A7) and An written is its first value.
    uint32_t& an = c.r.a[Reg(c)];
    const uint32_t first = an;
    uint32_t address = an;
    for (int bit = 0; bit < 16; ++bit) {
      if (!(mask & (1 << bit))) continue;
      const int n = 15 - bit;
      address -= S;
      const uint32_t v = n == 8 + Reg(c) ? first : Register(c, n);
      if (S == 4) {
        c.WriteLongDescending(address, v);
      } else {
        c.Write<2>(address, v);
      }
      an = address;
    }
    c.Prefetch();
    return;
  }
  uint32_t address = c.ControlAddress(Mode(c), Reg(c), true);
  if (Mode(c) == 6) c.Idle(2);
  for (int n = 0; n < 16; ++n) {
    if (!(mask & (1 << n))) continue;
    c.Write<S>(address, Register(c, n));
    address += S;
  }
  c.Prefetch();
}

template <int S>
void MoveMultipleToRegisters(Core& c) {
  const uint16_t mask = c.Extension();
  const int mode = Mode(c);
  uint32_t address = mode == 3 ? c.r.a[Reg(c)] : c.ControlAddress(mode, Reg(c), true);
  if (mode == 6 || (mode == 7 && Reg(c) == 3)) c.Idle(2);
  const FunctionCode fc = mode == 7 && Reg(c) >= 2 ? c.ProgramFc() : c.DataFc();
  c.fault_pc = 0;
  for (int n = 0; n < 16; ++n) {
    if (!(mask & (1 << n))) continue;
    const uint32_t v = c.Read<S>(address, fc);
    Register(c, n) = S == 2 ? Sext16(static_cast<uint16_t>(v)) : v;
    address += S;
  }
  c.Read<2>(address, fc);  // the chip reads one word more than it needs
  if (mode == 3) c.r.a[Reg(c)] = address;
  c.Prefetch();
}

// MOVEP: bytes at every other address from d16(An), high byte first.
template <int S, bool kToMemory>
void MovePeripheral(Core& c) {
  uint32_t address = c.r.a[Reg(c)] + Sext16(c.Extension());
  uint32_t& d = c.r.d[Reg9(c)];
  const FunctionCode fc = c.DataFc();
  uint32_t v = 0;
  for (int shift = S * 8 - 8; shift >= 0; shift -= 8, address += 2) {
    if constexpr (kToMemory) {
      c.BusWrite8(address, static_cast<uint8_t>(d >> shift), fc);
    } else {
      v |= uint32_t{c.BusRead8(address, fc)} << shift;
    }
  }
  if constexpr (!kToMemory) WriteData(c, Reg9(c), kMask<S>, v);
  c.Prefetch();
}

}  // namespace

void AddBlockMoveOps(TableBuilder& t) {
  constexpr uint16_t kToMemory = (ea::kControl & ea::kAlterable) | ea::kPredec;
  constexpr uint16_t kToRegisters = ea::kControl | ea::kPostinc;
  t.Add("0100 1000 10mm mrrr", MoveMultipleToMemory<2>, kToMemory);
  t.Add("0100 1000 11mm mrrr", MoveMultipleToMemory<4>, kToMemory);
  t.Add("0100 1100 10mm mrrr", MoveMultipleToRegisters<2>, kToRegisters);
  t.Add("0100 1100 11mm mrrr", MoveMultipleToRegisters<4>, kToRegisters);
  t.Add("0000 ddd1 0000 1aaa", MovePeripheral<2, false>);
  t.Add("0000 ddd1 0100 1aaa", MovePeripheral<4, false>);
  t.Add("0000 ddd1 1000 1aaa", MovePeripheral<2, true>);
  t.Add("0000 ddd1 1100 1aaa", MovePeripheral<4, true>);
}

}  // namespace m68k
