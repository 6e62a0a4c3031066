// Watching the processor step by step, for traces that show where two runs part. While an
// observer is set the machine runs one instruction at a time (slowly) with the same timing.
#pragma once

#include <cstdint>

#include "engine/m68k/cpu.h"

namespace engine {

class Machine;

struct CpuStep {
  uint64_t cycle;                 // when the step began
  const m68k::Registers& before;  // the state it began in; before.pc is the instruction's address
  int interruptLevel;             // 0 for an instruction, else the level of the interrupt taken
};

class CpuObserver {
 public:
  virtual ~CpuObserver() = default;
  // After each step. Return false to stop observing.
  virtual bool OnStep(const CpuStep& step, const Machine& machine) = 0;
};

}  // namespace engine
