// MULU, MULS, DIVU, DIVS and CHK, with their operand-dependent times.
#include <bit>

#include "engine/m68k/alu.h"
#include "engine/m68k/opcode_table.h"

namespace m68k {

namespace {

// 38 + 2n clocks: n is the number of one bits (MULU) or of 01/10 pairs in the source with a
// zero appended below it (MULS).
template <bool kSigned>
void Multiply(Core& c) {
  const uint32_t src = c.Load<2>(c.Decode<2>(Mode(c), Reg(c)));
  uint32_t& d = c.r.d[Reg9(c)];
  uint32_t res;
  int n;
  if constexpr (kSigned) {
    res = static_cast<uint32_t>(Signed<2>(src) * Signed<2>(d & 0xFFFF));
    n = std::popcount((src ^ (src << 1)) & 0xFFFF);
  } else {
    res = src * (d & 0xFFFF);
    n = std::popcount(src);
  }
  d = LogicFlags<4>(c, res);
  c.Prefetch();
  c.Idle(34 + 2 * n);
}

// Division times follow the chip's shift-and-subtract microcode step by step; the counts
// include the closing prefetch.
int UnsignedDivideTime(uint32_t dividend, uint16_t divisor) {
  if ((dividend >> 16) >= divisor) return 10;
  int t = 38;
  const uint32_t high = uint32_t{divisor} << 16;
  for (int i = 0; i < 15; ++i) {
    const bool carry = dividend & 0x80000000u;
    dividend <<= 1;
    if (carry) {
      dividend -= high;
    } else {
      t += 2;
      if (dividend >= high) {
        dividend -= high;
        --t;
      }
    }
  }
  return t * 2;
}

int SignedDivideTime(int32_t dividend, int16_t divisor) {
  int t = dividend < 0 ? 7 : 6;
  const uint32_t abs_dividend =
      dividend < 0 ? 0u - static_cast<uint32_t>(dividend) : static_cast<uint32_t>(dividend);
  const uint32_t abs_divisor = divisor < 0 ? -divisor : divisor;
  if ((abs_dividend >> 16) >= abs_divisor) return (t + 2) * 2;
  uint32_t quotient = abs_dividend / abs_divisor;
  t += 55;
  if (divisor >= 0) t += dividend >= 0 ? -1 : 1;
  for (int i = 0; i < 15; ++i) {
    if (!(quotient & 0x8000)) ++t;
    quotient <<= 1;
  }
  return t * 2;
}

// Division by zero: the trap pushes the next instruction's address.
void DivideByZero(Core& c) {
  SetFlags(c, kN | kZ | kV | kC, 0);
  c.Idle(8);
  c.Exception(5, c.pc - 2);
}

// Overflow leaves the register alone and sets N and V (Z and C clear), as the files record.
void DivideOverflow(Core& c) {
  SetFlags(c, kN | kZ | kV | kC, kN | kV);
}

template <bool kSigned>
void Divide(Core& c) {
  const uint32_t src = c.Load<2>(c.Decode<2>(Mode(c), Reg(c)));
  if (src == 0) return DivideByZero(c);
  uint32_t& d = c.r.d[Reg9(c)];
  int time;
  bool overflow;
  uint32_t quotient = 0, remainder = 0;
  if constexpr (kSigned) {
    const auto dividend = static_cast<int32_t>(d);
    const auto divisor = static_cast<int16_t>(src);
    time = SignedDivideTime(dividend, divisor);
    const int64_t q = int64_t{dividend} / divisor;
    overflow = q < -32768 || q > 32767;
    quotient = static_cast<uint32_t>(q);
    remainder = static_cast<uint32_t>(int64_t{dividend} % divisor);
  } else {
    time = UnsignedDivideTime(d, static_cast<uint16_t>(src));
    overflow = d / src > 0xFFFF;
    quotient = d / src;
    remainder = d % src;
  }
  if (overflow) {
    DivideOverflow(c);
  } else {
    d = (remainder & 0xFFFF) << 16 | (quotient & 0xFFFF);
    SetFlags(c, kN | kZ | kV | kC, NzFlags<2>(quotient));
  }
  c.Idle(time - 4);
  c.Prefetch();
}

// CHK: traps when Dn < 0 (N set) or Dn > bound (N clear). Z, V, C are undefined in the
// manual; the chip sets Z for Dn = 0 and clears V and C (CHK file).
void Check(Core& c) {
  const auto bound = static_cast<int16_t>(c.Load<2>(c.Decode<2>(Mode(c), Reg(c))));
  const auto value = static_cast<int16_t>(c.r.d[Reg9(c)]);
  uint16_t f = value == 0 ? kZ : 0;
  if (value < 0) f |= kN;
  const bool trap = value < 0 || value > bound;
  SetFlags(c, kN | kZ | kV | kC, f);
  if (!trap) {
    c.Idle(6);
    c.Prefetch();
    return;
  }
  // The upper bound is checked first, by a 16-bit subtraction whose wrap the timing shows
  // (CHK file: Dn < 0 traps in 8 idle clocks when Dn - bound wraps positive, else in 10).
  const bool above = value > bound || static_cast<int16_t>(value - bound) > 0;
  c.Idle(above ? 8 : 10);
  c.Exception(6, c.pc - 2);
}

}  // namespace

constexpr Pattern kMultiplyRows[] = {
    Row("1100 ddd0 11mm mrrr", Multiply<false>, ea::kData),
    Row("1100 ddd1 11mm mrrr", Multiply<true>, ea::kData),
    Row("1000 ddd0 11mm mrrr", Divide<false>, ea::kData),
    Row("1000 ddd1 11mm mrrr", Divide<true>, ea::kData),
    Row("0100 ddd1 10mm mrrr", Check, ea::kData),
};

void AddMultiplyOps(TableBuilder& t) {
  t.Add(kMultiplyRows);
}

}  // namespace m68k
