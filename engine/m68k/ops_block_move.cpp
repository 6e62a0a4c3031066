// MOVEM and MOVEP: several registers, or a register's bytes, in one instruction.
#include <bit>

#include "engine/m68k/alu.h"
#include "engine/m68k/opcode_table.h"

namespace m68k {

namespace {

// The set bits of each byte, lowest first, one a nibble (its bit 3 set, so that the zero nibble
// after the last ends the list): a byte's registers are then read off one shift each.
constexpr auto kSetBits = [] {
  std::array<uint32_t, 256> t{};
  for (uint32_t b = 0; b < 256; ++b) {
    for (uint32_t bit = 8; bit-- > 0;) {
      if ((b >> bit) & 1) t[b] = t[b] << 4 | 8 | bit;
    }
  }
  return t;
}();

// The registers of a MOVEM mask in transfer order: D0-D7 then A0-A7, or for the predecrement
// form, whose mask is reversed (bit 0 is A7), A7-A0 then D7-D0. Each half of the mask is one
// register file, so a register is found without asking which file it is in.
template <bool kReversed, typename Visit>
void ForEachRegister(Core& c, uint16_t mask, Visit visit) {
  const auto half = [&](uint32_t bits, uint32_t* file) {
    for (uint32_t set = kSetBits[bits]; set; set >>= 4) {
      visit(file[(set & 7) ^ (kReversed ? 7 : 0)]);  // 7 - n where reversed
    }
  };
  half(mask & 0xFFu, kReversed ? c.r.a : c.r.d);
  half(mask >> 8u, kReversed ? c.r.d : c.r.a);
}

// The first access checks alignment; the others keep its parity, so they go straight out.
template <int S>
M68K_OPERAND_INLINE void WriteRegister(Core& c, uint32_t address, uint32_t v, bool descending) {
  const FunctionCode fc = c.DataFc();
  if (S == 4 && descending) {
    c.BusWrite16(address + 2, static_cast<uint16_t>(v), fc);
    c.BusWrite16(address, static_cast<uint16_t>(v >> 16), fc);
  } else if (S == 4) {
    c.BusWrite16(address, static_cast<uint16_t>(v >> 16), fc);
    c.BusWrite16(address + 2, static_cast<uint16_t>(v), fc);
  } else {
    c.BusWrite16(address, static_cast<uint16_t>(v), fc);
  }
}

// The bytes a mask moves (a table: the population count has no instruction of its own in the
// portable instruction set).
template <int S>
uint32_t MaskBytes(uint16_t mask) {
  static constexpr auto kBits = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<uint8_t>(std::popcount(unsigned(i)));
    return t;
  }();
  return (uint32_t{kBits[mask & 0xFF]} + kBits[mask >> 8]) * S;
}

// A register's S bytes in 68000 order, and back (a word sign-extended).
template <int S>
void Put(uint8_t* p, uint32_t v) {
  if constexpr (S == 4) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
  }
  p[S - 2] = static_cast<uint8_t>(v >> 8);
  p[S - 1] = static_cast<uint8_t>(v);
}
template <int S>
uint32_t Get(const uint8_t* p) {
  if constexpr (S == 4) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
  } else {
    return Sext16(static_cast<uint16_t>(p[0] << 8 | p[1]));
  }
}

// The word-by-word bus sequences, out of line so that the one-page paths keep the registers
// for themselves. An written is its first value.
template <int S>
[[gnu::noinline]] void WriteDescendingThroughBus(Core& c, uint16_t mask, uint32_t& an) {
  const uint32_t first = an;
  ForEachRegister<true>(c, mask, [&](uint32_t& reg) {
    an -= S;
    WriteRegister<S>(c, an, &reg == &an ? first : reg, true);
  });
}
template <int S>
[[gnu::noinline]] void WriteAscendingThroughBus(Core& c, uint16_t mask, uint32_t address) {
  ForEachRegister<false>(c, mask, [&](uint32_t& reg) {
    WriteRegister<S>(c, address, reg, false);
    address += S;
  });
}
// Returns the address after the registers; the chip reads one word more than it needs.
template <int S>
[[gnu::noinline]] uint32_t ReadThroughBus(Core& c, uint16_t mask, uint32_t address,
                                          FunctionCode fc) {
  ForEachRegister<false>(c, mask, [&](uint32_t& reg) {
    uint32_t v = c.BusRead16(address, fc);
    if constexpr (S == 4) {
      v = v << 16 | c.BusRead16(address + 2, fc);
    } else {
      v = Sext16(static_cast<uint16_t>(v));
    }
    reg = v;
    address += S;
  });
  c.BusRead16(address, fc);
  return address;
}

// Registers to memory. All in one mapped page, the words are stored at once and their bus
// cycles counted: nothing outside the processor sees them one by one. kMode as for the
// two-operand shapes: a handler per mode keeps each one's registers free for the transfer.
template <int S, int kMode = -1>
void MoveMultipleToMemory(Core& c) {
  const uint16_t mask = c.Extension();
  c.fault_pc = 0;
  const int mode = SourceMode<kMode>(c);
  if (mode == 4) {
    // An written is its first value; An ends at the last address written. In one page An
    // changes once, after all the writes.
    uint32_t& an = c.r.a[Reg(c)];
    const uint32_t first = an;
    if (mask && (an & 1)) c.AddressError(an - (S == 4 ? 2 : S), false, c.DataFc());
    const uint32_t bytes = MaskBytes<S>(mask);
    if (uint8_t* span = c.WriteSpan(first - bytes, bytes)) {
      uint8_t* at = span + bytes;
      ForEachRegister<true>(c, mask, [&](uint32_t& reg) {
        at -= S;
        Put<S>(at, reg);
      });
      an = first - bytes;
      c.BusCycles(bytes / 2);
      c.Prefetch();
      return;
    }
    WriteDescendingThroughBus<S>(c, mask, an);
    c.Prefetch();
    return;
  }
  uint32_t address = c.ControlAddress(mode, Reg(c), true);
  if (mode == 6) c.Idle(2);
  if (mask && (address & 1)) c.AddressError(address, false, c.DataFc());
  const uint32_t bytes = MaskBytes<S>(mask);
  if (uint8_t* at = c.WriteSpan(address, bytes)) {
    ForEachRegister<false>(c, mask, [&](uint32_t& reg) {
      Put<S>(at, reg);
      at += S;
    });
    c.BusCycles(bytes / 2);
  } else {
    WriteAscendingThroughBus<S>(c, mask, address);
  }
  c.Prefetch();
}

template <int S, int kMode = -1>
void MoveMultipleToRegisters(Core& c) {
  const uint16_t mask = c.Extension();
  const int mode = SourceMode<kMode>(c);
  uint32_t address = mode == 3 ? c.r.a[Reg(c)] : c.ControlAddress(mode, Reg(c), true);
  if (mode == 6 || (mode == 7 && Reg(c) == 3)) c.Idle(2);
  const FunctionCode fc = mode == 7 && Reg(c) >= 2 ? c.ProgramFc() : c.DataFc();
  c.fault_pc = 0;
  c.CheckAligned(address, true, fc);
  const uint32_t bytes = MaskBytes<S>(mask);
  if (const uint8_t* at = c.ReadSpan(address, bytes)) {
    ForEachRegister<false>(c, mask, [&](uint32_t& reg) {
      reg = Get<S>(at);
      at += S;
    });
    address += bytes;
    // The chip reads one word more than it needs: in the same page, one more bus cycle counted
    // with the others; in the next, a read of its own.
    if (address & (Core::kPageSize - 1)) {
      c.BusCycles(bytes / 2 + 1);
    } else {
      c.BusCycles(bytes / 2);
      c.BusRead16(address, fc);
    }
  } else {
    address = ReadThroughBus<S>(c, mask, address, fc);
  }
  if (mode == 3) c.r.a[Reg(c)] = address;
  c.Prefetch();
}

// MOVEP: bytes at every other address from d16(An), high byte first.
template <int S, bool kToMemory>
void MovePeripheral(Core& c) {
  uint32_t address = c.r.a[Reg(c)] + Sext16(c.Extension());
  uint32_t& d = c.r.d[Reg9(c)];
  const FunctionCode fc = c.DataFc();
  if constexpr (kToMemory) {
    if (c.WriteAlternateToDevice<S>(address, d, fc)) {
      c.Prefetch();
      return;
    }
  }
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

template <int S>
constexpr ModeHandlers kMoveMultipleToMemory = ForEachMode([]<int M>() -> Handler {
  return MoveMultipleToMemory<S, M>;
});
template <int S>
constexpr ModeHandlers kMoveMultipleToRegisters = ForEachMode([]<int M>() -> Handler {
  return MoveMultipleToRegisters<S, M>;
});

}  // namespace

constexpr uint16_t kToMemory = (ea::kControl & ea::kAlterable) | ea::kPredec;
constexpr uint16_t kToRegisters = ea::kControl | ea::kPostinc;

constexpr Pattern kBlockMoveRows[] = {
    Row("0100 1000 10mm mrrr", kMoveMultipleToMemory<2>, kToMemory),
    Row("0100 1000 11mm mrrr", kMoveMultipleToMemory<4>, kToMemory),
    Row("0100 1100 10mm mrrr", kMoveMultipleToRegisters<2>, kToRegisters),
    Row("0100 1100 11mm mrrr", kMoveMultipleToRegisters<4>, kToRegisters),
    Row("0000 ddd1 0000 1aaa", MovePeripheral<2, false>),
    Row("0000 ddd1 0100 1aaa", MovePeripheral<4, false>),
    Row("0000 ddd1 1000 1aaa", MovePeripheral<2, true>),
    Row("0000 ddd1 1100 1aaa", MovePeripheral<4, true>),
};

void AddBlockMoveOps(TableBuilder& t) {
  t.Add(kBlockMoveRows);
}

}  // namespace m68k
