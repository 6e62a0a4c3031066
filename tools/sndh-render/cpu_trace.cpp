#include "tools/sndh-render/cpu_trace.h"

#include <cmath>
#include <cstdio>

#include "engine/st/clocks.h"
#include "engine/st/machine.h"

namespace sndh_render {
namespace {

constexpr int kInstructionColumn = 32;

void AppendRegisters(std::string& s, char name, const uint32_t (&values)[8]) {
  char text[12];
  s += ' ';
  s += name;
  for (uint32_t v : values) {
    std::snprintf(text, sizeof text, " %08x", unsigned(v));
    s += text;
  }
}

}  // namespace

std::string FormatCpuStep(const engine::CpuStep& step, const m68k::WordReader& read) {
  const m68k::Registers& r = step.before;
  char head[40];
  std::snprintf(head, sizeof head, "%llu %06x ", static_cast<unsigned long long>(step.cycle),
                unsigned(r.pc & 0xFFFFFF));
  std::string s = head;
  std::string what = step.interruptLevel > 0
                         ? "-- interrupt level " + std::to_string(step.interruptLevel)
                         : m68k::Disassemble(r.pc, read).text;
  what.resize(std::max<size_t>(what.size(), kInstructionColumn), ' ');
  s += what;
  AppendRegisters(s, 'd', r.d);
  AppendRegisters(s, 'a', r.a);
  char sr[12];
  std::snprintf(sr, sizeof sr, " sr %04x\n", unsigned(r.sr));
  s += sr;
  return s;
}

CpuTraceWriter::CpuTraceWriter(std::ostream& out, const engine::Player& player, double fromMs,
                               uint64_t rows)
    : out_(out), player_(player), fromMs_(fromMs), rowsLeft_(rows) {
  out_ << "# sndh-render cpu trace: cycle pc instruction d0-d7 a0-a7 sr, the registers as each "
          "step began\n";
  if (fromMs_ < 0) fromCycle_ = 0;
}

bool CpuTraceWriter::Started(uint64_t cycle) {
  if (fromCycle_ == UINT64_MAX) {
    const std::optional<uint64_t> first = player_.FirstPlayCycle();
    if (!first) return false;
    fromCycle_ = *first + uint64_t(std::llround(fromMs_ * engine::kCpuHz / 1000));
    out_ << "# first play call at cycle " << *first << "\n";
  }
  return cycle >= fromCycle_;
}

bool CpuTraceWriter::OnStep(const engine::CpuStep& step, const engine::Machine& machine) {
  if (rowsLeft_ == 0) return false;
  if (!Started(step.cycle)) return true;
  out_ << FormatCpuStep(step, [&](uint32_t address) { return machine.PeekWord(address); });
  return --rowsLeft_ > 0 && bool(out_);
}

}  // namespace sndh_render
