// TRAP, TRAPV, RTE, STOP, RESET, NOP, TAS, and line F with its host calls.
#include "engine/m68k/alu.h"
#include "engine/m68k/opcode_table.h"

namespace m68k {

namespace {

void Trap(Core& c) {
  c.Idle(4);
  c.Exception(32 + (c.ir & 15), c.pc - 2);
}

void TrapOnOverflow(Core& c) {
  c.Prefetch();
  if (c.r.sr & kV) c.Exception(7, c.pc - 4);
}

// SR, then the PC's high and low words.
void ReturnThroughBus(Core& c, uint32_t sp) {
  const auto sr = static_cast<uint16_t>(c.Read<2>(sp));
  const uint32_t target = c.Read<4>(sp + 2);
  c.A7() = sp + 6;
  c.SetSr(sr);
  c.Jump(target);
}

// The frame's three reads made, the queue refilled through the bus (or the address error).
[[gnu::noinline]] void ReturnThroughBusRefill(Core& c, uint32_t target) {
  c.BusCycles(3);
  c.Jump(target);
}

void ReturnFromException(Core& c) {
  if (!c.supervisor()) return c.PrivilegeViolation();
  const uint32_t sp = c.A7();
  const uint8_t* frame = c.FrameSpan(sp, 6);
  if (!frame) return ReturnThroughBus(c, sp);
  const uint32_t target = Core::Big<4>(frame + 2);
  c.A7() = sp + 6;
  c.SetSr(Core::Word(frame));
  // No device sees the frame's three reads; when none sees the refill's two either, the five
  // back-to-back bus cycles are counted at once.
  if (!(target & 1) && c.RefillInPage(target)) return c.BusCycles(5);
  ReturnThroughBusRefill(c, target);
}

// STOP loads SR and waits; the queue stays empty, so pc already is the next instruction.
void Stop(Core& c) {
  if (!c.supervisor()) return c.PrivilegeViolation();
  c.SetSr(c.irc);
  c.Idle(4);
  c.stopped = true;
  c.Attend();
}

void ResetInstruction(Core& c) {
  if (!c.supervisor()) return c.PrivilegeViolation();
  c.Idle(4);
  c.bus_.ResetDevices(c.cycles);
  c.Idle(124);
  c.Prefetch();
}

void NoOperation(Core& c) {
  c.Prefetch();
}

void TestAndSet(Core& c) {
  Operand o = c.Decode<1>(Mode(c), Reg(c));
  const uint32_t v = c.Load<1>(o);
  LogicFlags<1>(c, v);
  if (o.kind == Operand::kData) {
    WriteData(c, Reg(c), 0xFF, v | 0x80);
    c.Prefetch();
    return;
  }
  c.Idle(2);
  c.Store<1>(o, v | 0x80);
  c.Prefetch();
}

// The machine may claim a line F opcode as a call into the host; registers().pc is the address
// after it during the call.
void LineF(Core& c) {
  c.r.pc = c.pc - 2;
  if (!c.bus_.HostCall(c.cpu_, c.ir)) return c.Illegal(11);
  c.Recheck();  // the host may have changed SR by hand
  if (c.r.pc == c.pc - 2) {
    c.Prefetch();
  } else {
    c.Jump(c.r.pc);
  }
}

}  // namespace

constexpr Pattern kSystemRows[] = {
    Row("0100 1110 0100 vvvv", Trap),
    Row("0100 1110 0111 0110", TrapOnOverflow),
    Row("0100 1110 0111 0011", ReturnFromException),
    Row("0100 1110 0111 0010", Stop),
    Row("0100 1110 0111 0000", ResetInstruction),
    Row("0100 1110 0111 0001", NoOperation),
    Row("0100 1010 11mm mrrr", TestAndSet, ea::kDataAlterable),
    Row("1111 xxxx xxxx xxxx", LineF),
};

void AddSystemOps(TableBuilder& t) {
  t.Add(kSystemRows);
}

}  // namespace m68k
