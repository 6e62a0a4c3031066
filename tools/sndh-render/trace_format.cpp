#include "tools/sndh-render/trace_format.h"

#include <cstdio>

namespace sndh_render {
namespace {

constexpr uint8_t kRegisterMask[14] = {0xff, 0x0f, 0xff, 0x0f, 0xff, 0x0f, 0x1f,
                                       0x3f, 0x1f, 0x1f, 0x1f, 0xff, 0xff, 0x0f};

void AppendHex(std::string& s, unsigned value) {
  char text[4];
  std::snprintf(text, sizeof text, " %02x", value & 0xFF);
  s += text;
}

}  // namespace

std::string TraceHeader(const std::string& file, int subTune, char timer, int hz) {
  std::string replay = timer == 'V' ? "!V" : std::string("T") + timer;
  return "# sndh-render trace of " + file + ", sub-tune " + std::to_string(subTune) + ", replay " +
         replay + std::to_string(hz) +
         "\n# rows of 20 ms from the first play call; registers at the end of the row\n"
         "# tick ms r0 r1 r2 r3 r4 r5 r6 r7 r8 r9 r10 r11 r12 r13 writes r13writes "
         "max8 max9 max10\n";
}

std::string FormatTraceRow(const engine::YmTraceRow& row) {
  std::string s = std::to_string(row.tick) + " " + std::to_string(uint64_t(row.tick) * 20);
  for (int r = 0; r < 14; ++r) AppendHex(s, row.registers[size_t(r)] & kRegisterMask[r]);
  s += " " + std::to_string(row.dataWrites) + " " + std::to_string(row.envelopeShapeWrites);
  for (uint8_t peak : row.peakLevel) AppendHex(s, peak & 0x1F);
  s += '\n';
  return s;
}

}  // namespace sndh_render
