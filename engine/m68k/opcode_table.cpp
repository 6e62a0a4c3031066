#include "engine/m68k/opcode_table.h"

namespace m68k {

namespace {

// The bit of an addressing mode in the ea:: masks, or 0 for an encoding that does not exist.
uint16_t ModeBit(int mode, int reg) {
  if (mode < 7) return static_cast<uint16_t>(1 << mode);
  return reg <= 4 ? static_cast<uint16_t>(1 << (7 + reg)) : 0;
}

void IllegalOpcode(Core& c) {
  const uint16_t line = c.ir >> 12;
  c.Illegal(line == 0xA ? 10 : line == 0xF ? 11 : 4);
}

std::array<Handler, 65536> Build() {
  std::array<Handler, 65536> table;
  table.fill(IllegalOpcode);
  TableBuilder t(table);
  AddMoveOps(t);
  AddBlockMoveOps(t);
  AddArithmeticOps(t);
  AddLogicOps(t);
  AddShiftOps(t);
  AddBitOps(t);
  AddBcdOps(t);
  AddMultiplyOps(t);
  AddFlowOps(t);
  AddSystemOps(t);
  return table;
}

}  // namespace

void TableBuilder::Add(std::string_view bits, Handler handler, uint16_t source,
                       uint16_t destination) {
  uint16_t match = 0, mask = 0;
  for (char ch : bits) {
    if (ch == ' ') continue;
    match = static_cast<uint16_t>(match << 1 | (ch == '1'));
    mask = static_cast<uint16_t>(mask << 1 | (ch == '0' || ch == '1'));
  }
  for (uint32_t op = 0; op < 65536; ++op) {
    if ((op & mask) != match) continue;
    if (source && !(ModeBit((op >> 3) & 7, op & 7) & source)) continue;
    if (destination && !(ModeBit((op >> 6) & 7, (op >> 9) & 7) & destination)) continue;
    table_[op] = handler;
  }
}

// Built with the program's (or the DLL's) static objects, before any Cpu can exist, and
// read-only afterwards: every Cpu on every thread shares it without a lock.
const std::array<Handler, 65536> kDispatchTable = Build();

const std::array<Handler, 65536>& DispatchTable() {
  return kDispatchTable;
}

}  // namespace m68k
