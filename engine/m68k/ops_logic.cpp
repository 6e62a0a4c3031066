// AND, OR, EOR and their immediate forms, including those on CCR and SR.
#include "engine/m68k/alu.h"
#include "engine/m68k/opcode_table.h"

namespace m68k {

namespace {

template <int S>
struct LogicFamily {
  static void Add(TableBuilder& t, const std::string& ss) {
    t.Add("1100 ddd0" + ss + "mmmrrr", EaToData<S, OpAnd<S>, true>, ea::kData);
    t.Add("1000 ddd0" + ss + "mmmrrr", EaToData<S, OpOr<S>, true>, ea::kData);
    t.Add("1100 ddd1" + ss + "mmmrrr", DataToEa<S, OpAnd<S>>, ea::kMemoryAlterable);
    t.Add("1000 ddd1" + ss + "mmmrrr", DataToEa<S, OpOr<S>>, ea::kMemoryAlterable);
    t.Add("1011 ddd1" + ss + "mmmrrr", DataToEa<S, OpEor<S>>, ea::kDataAlterable);
    t.Add("0000 0010" + ss + "mmmrrr", ImmediateToEa<S, OpAnd<S>, true>, ea::kDataAlterable);
    t.Add("0000 0000" + ss + "mmmrrr", ImmediateToEa<S, OpOr<S>, true>, ea::kDataAlterable);
    t.Add("0000 1010" + ss + "mmmrrr", ImmediateToEa<S, OpEor<S>, true>, ea::kDataAlterable);
  }
};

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

void AddLogicOps(TableBuilder& t) {
  AddSized<LogicFamily>(t);
  t.Add("0000 0010 0011 1100", ImmediateToStatus<Logic::kAnd, false>);
  t.Add("0000 0000 0011 1100", ImmediateToStatus<Logic::kOr, false>);
  t.Add("0000 1010 0011 1100", ImmediateToStatus<Logic::kEor, false>);
  t.Add("0000 0010 0111 1100", ImmediateToStatus<Logic::kAnd, true>);
  t.Add("0000 0000 0111 1100", ImmediateToStatus<Logic::kOr, true>);
  t.Add("0000 1010 0111 1100", ImmediateToStatus<Logic::kEor, true>);
}

}  // namespace m68k
