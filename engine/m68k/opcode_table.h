// The declarative opcode table: each instruction family lists its bit patterns, handlers and
// allowed addressing modes; the builder expands them into the 65,536-entry dispatch table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/m68k/core.h"

namespace m68k {

// Addressing modes as bits, in the order of the mode/register encoding.
namespace ea {
constexpr uint16_t kDn = 1 << 0, kAn = 1 << 1, kInd = 1 << 2, kPostinc = 1 << 3, kPredec = 1 << 4,
                   kDisp = 1 << 5, kIndex = 1 << 6, kAbsW = 1 << 7, kAbsL = 1 << 8,
                   kPcDisp = 1 << 9, kPcIndex = 1 << 10, kImm = 1 << 11;
constexpr uint16_t kAll = 0xFFF;
constexpr uint16_t kData = kAll & ~kAn;
constexpr uint16_t kMemory = kData & ~kDn;
constexpr uint16_t kAlterable = kAll & ~(kPcDisp | kPcIndex | kImm);
constexpr uint16_t kDataAlterable = kAlterable & ~kAn;
constexpr uint16_t kMemoryAlterable = kDataAlterable & ~kDn;
constexpr uint16_t kControl = kInd | kDisp | kIndex | kAbsW | kAbsL | kPcDisp | kPcIndex;
constexpr uint16_t kNone = 0;  // the low six bits are not an effective address
}  // namespace ea

class TableBuilder {
 public:
  explicit TableBuilder(std::array<Handler, 65536>& table) : table_(table) {}
  // `bits` is 16 characters of 0, 1 or any other letter for a free bit (spaces ignored).
  // `source` checks bits 5-0 as mode/register, `destination` bits 11-6 as MOVE's register/mode.
  void Add(std::string_view bits, Handler handler, uint16_t source = ea::kNone,
           uint16_t destination = ea::kNone);

 private:
  std::array<Handler, 65536>& table_;
};

// Registers a family templated on operand size with the size field bits 7-6 (00, 01, 10).
template <template <int> class Family>
void AddSized(TableBuilder& t) {
  Family<1>::Add(t, "00");
  Family<2>::Add(t, "01");
  Family<4>::Add(t, "10");
}

void AddMoveOps(TableBuilder& t);
void AddBlockMoveOps(TableBuilder& t);
void AddArithmeticOps(TableBuilder& t);
void AddLogicOps(TableBuilder& t);
void AddShiftOps(TableBuilder& t);
void AddBitOps(TableBuilder& t);
void AddBcdOps(TableBuilder& t);
void AddMultiplyOps(TableBuilder& t);
void AddFlowOps(TableBuilder& t);
void AddSystemOps(TableBuilder& t);

}  // namespace m68k
