// A disassembler for traces and test reports: one instruction in Motorola syntax.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace m68k {

using WordReader = std::function<uint16_t(uint32_t address)>;

struct Disassembly {
  std::string text;  // e.g. "move.w (a0)+,$FF8800.l"
  uint32_t length;   // bytes, opcode and extension words
};

Disassembly Disassemble(uint32_t address, const WordReader& read);

}  // namespace m68k
