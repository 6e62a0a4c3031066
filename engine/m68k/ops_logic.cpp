// AND, OR, EOR and their immediate forms, including those on CCR and SR.
#include "engine/m68k/in_page.h"
#include "engine/m68k/opcode_table.h"

namespace m68k {

namespace {

enum class Logic { kAnd, kOr, kEor };

uint16_t Apply(Logic op, uint16_t imm, uint16_t value) {
  switch (op) {
    case Logic::kAnd:
      return value & imm;
    case Logic::kOr:
      return value | imm;
    default:
      return value ^ imm;
  }
}

// ANDI/ORI/EORI to CCR and to SR: 20 clocks, the queue is refilled after the status change.
template <Logic kOp, bool kWholeSr>
void ImmediateToStatus(Core& c) {
  if (kWholeSr && !c.supervisor()) return c.PrivilegeViolation();
  const uint16_t imm = c.Extension();
  c.Idle(8);
  if constexpr (kWholeSr) {
    c.SetSr(Apply(kOp, imm, c.r.sr));
  } else {
    c.SetCcr(Apply(kOp, imm & 0xFF, c.r.sr));
  }
  c.Jump(c.pc - 2);
}

}  // namespace

template <int S>
constexpr Pattern kLogicRows[] = {
    SizedRow<S>("1100 ddd0 ss mmmrrr", kEaToData<S, OpAnd<S>, true>, ea::kData),
    SizedRow<S>("1000 ddd0 ss mmmrrr", kEaToData<S, OpOr<S>, true>, ea::kData),
    SizedRow<S>("1100 ddd1 ss mmmrrr", kDataToEa<S, OpAnd<S>>, ea::kMemoryAlterable),
    SizedRow<S>("1000 ddd1 ss mmmrrr", kDataToEa<S, OpOr<S>>, ea::kMemoryAlterable),
    SizedRow<S>("1011 ddd1 ss mmmrrr", kDataToEa<S, OpEor<S>>, ea::kDataAlterable),
    SizedRow<S>("0000 0010 ss mmmrrr", kImmediateToEa<S, OpAnd<S>, true>, ea::kDataAlterable),
    SizedRow<S>("0000 0000 ss mmmrrr", kImmediateToEa<S, OpOr<S>, true>, ea::kDataAlterable),
    SizedRow<S>("0000 1010 ss mmmrrr", kImmediateToEa<S, OpEor<S>, true>, ea::kDataAlterable),
};

constexpr Pattern kStatusRows[] = {
    Row("0000 0010 0011 1100", ImmediateToStatus<Logic::kAnd, false>),
    Row("0000 0000 0011 1100", ImmediateToStatus<Logic::kOr, false>),
    Row("0000 1010 0011 1100", ImmediateToStatus<Logic::kEor, false>),
    Row("0000 0010 0111 1100", ImmediateToStatus<Logic::kAnd, true>),
    Row("0000 0000 0111 1100", ImmediateToStatus<Logic::kOr, true>),
    Row("0000 1010 0111 1100", ImmediateToStatus<Logic::kEor, true>),
};

void AddLogicOps(TableBuilder& t) {
  t.Add(kLogicRows<1>);
  t.Add(kLogicRows<2>);
  t.Add(kLogicRows<4>);
  t.Add(kStatusRows);
}

}  // namespace m68k
