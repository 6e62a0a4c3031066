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
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on chains of string +.
  std::string header = "# sndh-render trace of ";
  header += file;
  header += ", sub-tune ";
  header += std::to_string(subTune);
  header += timer == 'V' ? ", replay !V" : ", replay T";
  if (timer != 'V') header += timer;
  header += std::to_string(hz);
  header +=
      "\n# rows of 20 ms from the first play call; registers at the end of the row\n"
      "# tick ms r0 r1 r2 r3 r4 r5 r6 r7 r8 r9 r10 r11 r12 r13 writes r13writes "
      "max8 max9 max10\n";
  return header;
}

std::string FormatTraceRow(const engine::YmTraceRow& row) {
  std::string s = std::to_string(row.tick);
  s += ' ';
  s += std::to_string(uint64_t(row.tick) * 20);
  for (int r = 0; r < 14; ++r) AppendHex(s, row.registers[size_t(r)] & kRegisterMask[r]);
  s += ' ';
  s += std::to_string(row.dataWrites);
  s += ' ';
  s += std::to_string(row.envelopeShapeWrites);
  for (uint8_t peak : row.peakLevel) AppendHex(s, peak & 0x1F);
  s += '\n';
  return s;
}

}  // namespace sndh_render
