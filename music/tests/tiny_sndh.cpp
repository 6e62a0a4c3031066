#include "music/tests/tiny_sndh.h"

#include <string_view>

namespace test_support {
namespace {

using Code = std::vector<uint16_t>;

void Word(std::vector<uint8_t>& out, uint16_t w) {
  out.push_back(static_cast<uint8_t>(w >> 8));
  out.push_back(static_cast<uint8_t>(w));
}

void Text(std::vector<uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// move.b #value,$FFFF8800.w then move.b #value,$FFFF8802.w: select a YM register, write it.
void SetYm(Code& code, uint16_t reg, uint16_t value) {
  code.insert(code.end(), {0x11FC, reg, 0x8800, 0x11FC, value, 0x8802});
}

void BranchTo(std::vector<uint8_t>& out, size_t at, size_t target) {
  const auto displacement = static_cast<uint16_t>(target - (at + 2));
  out[at + 2] = static_cast<uint8_t>(displacement >> 8);
  out[at + 3] = static_cast<uint8_t>(displacement);
}

std::vector<uint8_t> Sndh(std::string_view title, std::string_view subTunes, const Code& init,
                          const Code& play) {
  std::vector<uint8_t> out;
  for (int i = 0; i < 3; ++i) {
    Word(out, 0x6000);  // bra.w init / exit / play
    Word(out, 0);
  }
  Text(out, "SNDHTITL");
  Text(out, title);
  out.push_back(0);
  Text(out, "##");
  Text(out, subTunes);
  Text(out, std::string_view("TC50\0HDNS", 9));
  if (out.size() % 2 != 0) out.push_back(0);
  const size_t initAt = out.size();
  for (uint16_t w : init) Word(out, w);
  const size_t exitAt = out.size();
  Word(out, 0x4E75);  // rts
  const size_t playAt = out.size();
  for (uint16_t w : play) Word(out, w);
  BranchTo(out, 0, initAt);
  BranchTo(out, 4, exitAt);
  BranchTo(out, 8, playAt);
  return out;
}

}  // namespace

std::vector<uint8_t> TinySndh() {
  Code init = {0x0C40, 2, 0x6700 | 14};  // cmpi.w #2,d0 (the sub-tune); beq.s two
  SetYm(init, 8, 12);
  init.push_back(0x6000 | 12);  // bra.s common
  SetYm(init, 8, 7);            // two:
  SetYm(init, 9, 0x10);         // common:
  SetYm(init, 10, 5);
  SetYm(init, 7, 0x3F);
  init.push_back(0x4E75);
  return Sndh("Tiny", "02", init, {0x4E75});
}

std::vector<uint8_t> CountingSndh() {
  Code init;
  SetYm(init, 8, 0);
  SetYm(init, 7, 0x3F);
  init.push_back(0x4E75);
  const Code play = {0x11FC, 8,      0x8800,  // move.b #8,$FFFF8800.w
                     0x1038, 0x8800,          // move.b $FFFF8800.w,d0: reads register 8
                     0x5200,                  // addq.b #1,d0
                     0x0200, 0x000F,          // andi.b #15,d0
                     0x11C0, 0x8802,          // move.b d0,$FFFF8802.w
                     0x4E75};
  return Sndh("Counting", "01", init, play);
}

std::vector<uint8_t> FaultingSndh() {
  return Sndh("Faulting", "01", {0x3038, 0x0001, 0x4E75}, {0x4E75});  // move.w $1.w,d0; rts
}

}  // namespace test_support
