// Effective address modes, inline because every handler goes through them.
//
// Pushed PC of an address error on an operand access, relative to the prefetch address at the
// time (from the conformance data): -2 for (An), (An)+, abs.W and abs.L, -4 for the other modes
// with an extension word, 0 for -(An) of a byte or word (-2 for a long).
#pragma once

#include "engine/m68k/core.h"

namespace m68k {

// base + index register (word or long) + 8-bit displacement, from a brief extension word.
inline uint32_t Indexed(const Registers& r, uint32_t base, uint16_t ext) {
  const uint32_t x = ext & 0x8000 ? r.a[(ext >> 12) & 7] : r.d[(ext >> 12) & 7];
  const uint32_t index = ext & 0x800 ? x : static_cast<uint32_t>(static_cast<int16_t>(x));
  return base + index + static_cast<uint32_t>(static_cast<int8_t>(ext));
}

M68K_OPERAND_INLINE uint32_t Core::IndexedAddress(uint32_t base) {
  return Indexed(r, base, Extension());
}

inline uint32_t Sext16(uint16_t v) {
  return static_cast<uint32_t>(static_cast<int16_t>(v));
}

// What (An)+ and -(An) move An by: a byte access keeps A7 even.
template <int S>
constexpr uint32_t Increment(int reg) {
  return (S == 1 && reg == 7) ? 2 : S;
}

template <int S>
M68K_OPERAND_INLINE Operand Core::Decode(int mode, int reg, bool predecrement_idle) {
  const auto rg = static_cast<uint8_t>(reg);
  switch (mode) {
    case 0:
      return {Operand::kData, rg, 0, 0};
    case 1:
      return {Operand::kAddress, rg, 0, 0};
    case 2:
      fault_pc = -2;
      return {Operand::kMemory, rg, 0, r.a[reg]};
    case 3: {
      fault_pc = -2;
      const uint32_t a = r.a[reg];
      if (S == 4) return {Operand::kMemory, rg, 4, a};
      r.a[reg] += Increment<S>(reg);
      return {Operand::kMemory, rg, 0, a};
    }
    case 4: {
      if (predecrement_idle) Idle(2);
      fault_pc = S == 4 ? -2 : 0;
      r.a[reg] -= Increment<S>(reg);
      return {Operand::kMemory, rg, 0, r.a[reg]};
    }
    case 5: {
      const uint32_t a = r.a[reg] + Sext16(Extension());
      fault_pc = -4;
      return {Operand::kMemory, rg, 0, a};
    }
    case 6: {
      Idle(2);
      const uint32_t a = IndexedAddress(r.a[reg]);
      fault_pc = -4;
      return {Operand::kMemory, rg, 0, a};
    }
    default:
      break;
  }
  switch (reg) {
    case 0: {
      const uint32_t a = Sext16(Extension());
      fault_pc = -2;
      return {Operand::kMemory, rg, 0, a};
    }
    case 1: {
      const uint32_t a = ExtensionLong();
      fault_pc = -2;
      return {Operand::kMemory, rg, 0, a};
    }
    case 2: {
      const uint32_t base = pc - 2;
      const uint32_t a = base + Sext16(Extension());
      fault_pc = -4;
      return {Operand::kProgram, rg, 0, a};
    }
    case 3: {
      Idle(2);
      const uint32_t a = IndexedAddress(pc - 2);
      fault_pc = -4;
      return {Operand::kProgram, rg, 0, a};
    }
    default: {
      const uint32_t v = S == 4 ? ExtensionLong() : Extension() & kMask<S>;
      return {Operand::kImmediate, rg, 0, v};
    }
  }
}

template <int S>
M68K_OPERAND_INLINE uint32_t Core::Load(Operand& op) {
  switch (op.kind) {
    case Operand::kData:
      return r.d[op.reg] & kMask<S>;
    case Operand::kAddress:
      return r.a[op.reg] & kMask<S>;
    case Operand::kMemory: {
      const uint32_t v = Read<S>(op.value);
      r.a[op.reg] += op.post;
      op.post = 0;
      return v;
    }
    case Operand::kProgram:
      return Read<S>(op.value, ProgramFc());
    default:
      return op.value;
  }
}

// A build for size leaves the second look-up in: the in-place path is a copy of the bus path.
// An operand that cannot be updated in place is read out of line, so that the in-place path
// keeps the registers for itself.
template <int S>
M68K_OPERAND_INLINE uint32_t Core::LoadForUpdate(Operand& op) {
#ifndef __OPTIMIZE_SIZE__
  if (op.kind == Operand::kMemory) {
    if (uint8_t* p = UpdateSpan<S>(op.value)) {
      BusCycles(S == 4 ? 2 : 1);
      op.bytes = p;
      r.a[op.reg] += op.post;
      op.post = 0;
      return Big<S>(p);
    }
    const uint32_t v = LoadThroughBus<S>(op);
    op.post = 0;  // applied there
    return v;
  }
#endif
  return Load<S>(op);
}

// The operand is a copy, so that the caller's stays in registers.
template <int S>
[[gnu::noinline]] uint32_t Core::LoadThroughBus(Operand op) {
  return Load<S>(op);
}

template <int S>
M68K_OPERAND_INLINE void Core::Store(Operand& op, uint32_t value) {
  switch (op.kind) {
    case Operand::kData:
      r.d[op.reg] = (r.d[op.reg] & ~kMask<S>) | (value & kMask<S>);
      return;
    case Operand::kAddress:
      r.a[op.reg] = value;
      return;
    default:
      if (op.bytes) {
        PutBig<S>(op.bytes, value);
        return;
      }
      Write<S>(op.value, value);
      r.a[op.reg] += op.post;
      op.post = 0;
      return;
  }
}

M68K_OPERAND_INLINE uint32_t Core::ControlAddress(int mode, int reg, bool refill) {
  const auto word = [&] { return refill ? Extension() : irc; };
  switch (mode) {
    case 2:
      return r.a[reg];
    case 5:
      return r.a[reg] + Sext16(word());
    case 6:
      return Indexed(r, r.a[reg], word());
    default:
      break;
  }
  switch (reg) {
    case 0:
      return Sext16(word());
    case 1: {
      if (refill) return ExtensionLong();
      const uint32_t high = irc;
      return high << 16 | BusRead16(pc, ProgramFc());
    }
    case 2: {
      const uint32_t base = pc - 2;
      return base + Sext16(word());
    }
    default: {
      const uint32_t base = pc - 2;
      return Indexed(r, base, word());
    }
  }
}

}  // namespace m68k
