// The text of `sndh-render --cpu-trace`: one line per step of the 68000 (the cycle it began at,
// the PC, the instruction and the registers it began with), so that the place where two runs
// part can be found by reading.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/m68k/disassembler.h"
#include "engine/player/player.h"
#include "engine/st/cpu_observer.h"

namespace sndh_render {

// cycle, PC, the instruction (or the interrupt taken), d0-d7, a0-a7, sr.
std::string FormatCpuStep(const engine::CpuStep& step, const m68k::WordReader& read);

class CpuTraceWriter final : public engine::CpuObserver {
 public:
  // From `fromMs` after the first play call, or from power-on when fromMs is negative; `rows`
  // lines at the most.
  CpuTraceWriter(std::ostream& out, const engine::Player& player, double fromMs, uint64_t rows);
  bool OnStep(const engine::CpuStep& step, const engine::Machine& machine) override;

 private:
  bool Started(uint64_t cycle);

  std::ostream& out_;
  const engine::Player& player_;
  double fromMs_;
  uint64_t rowsLeft_;
  uint64_t fromCycle_ = UINT64_MAX;
};

}  // namespace sndh_render
