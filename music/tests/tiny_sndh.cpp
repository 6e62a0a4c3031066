#include "music/tests/tiny_sndh.h"

#include <string_view>

namespace {

void Word(std::vector<uint8_t>& out, uint16_t w) {
  out.push_back(static_cast<uint8_t>(w >> 8));
  out.push_back(static_cast<uint8_t>(w));
}

void Text(std::vector<uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// move.b #value,$FFFF8800+port.w: select a YM register, then write it.
void SetYm(std::vector<uint8_t>& out, uint8_t reg, uint8_t value) {
  const uint16_t words[] = {0x11FC, reg, 0x8800, 0x11FC, value, 0x8802};
  for (uint16_t w : words) Word(out, w);
}

void BranchTo(std::vector<uint8_t>& out, size_t at, size_t target) {
  const auto displacement = static_cast<uint16_t>(target - (at + 2));
  out[at + 2] = static_cast<uint8_t>(displacement >> 8);
  out[at + 3] = static_cast<uint8_t>(displacement);
}

}  // namespace

std::vector<uint8_t> TinySndh() {
  std::vector<uint8_t> out;
  for (int i = 0; i < 3; ++i) {
    Word(out, 0x6000);  // bra.w init / exit / play
    Word(out, 0);
  }
  Text(out, "SNDH");
  Text(out, std::string_view("TITLTiny\0", 9));
  Text(out, "##02");
  Text(out, std::string_view("TC50\0", 5));
  Text(out, "HDNS");
  if (out.size() % 2 != 0) out.push_back(0);

  const size_t init = out.size();
  Word(out, 0x0C40);  // cmpi.w #2,d0: the sub-tune number
  Word(out, 2);
  Word(out, 0x6700 | 14);  // beq.s two
  SetYm(out, 8, 12);
  Word(out, 0x6000 | 12);  // bra.s common
  SetYm(out, 8, 7);        // two:
  SetYm(out, 9, 0x10);     // common:
  SetYm(out, 10, 5);
  SetYm(out, 7, 0x3F);
  Word(out, 0x4E75);  // rts
  const size_t exitAndPlay = out.size();
  Word(out, 0x4E75);
  BranchTo(out, 0, init);
  BranchTo(out, 4, exitAndPlay);
  BranchTo(out, 8, exitAndPlay);
  return out;
}
