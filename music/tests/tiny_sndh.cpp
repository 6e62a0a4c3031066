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

// pea 4.w; move.w #$48,-(sp); trap #1; addq.l #6,sp: Malloc(4).
void Malloc4(Code& code) {
  // Word by word: g++ 12 warns wrongly about an initialiser list inserted here
  // (-Wstringop-overflow).
  for (uint16_t word : {0x4878, 0x0004, 0x3F3C, 0x0048, 0x4E41, 0x5C8F}) code.push_back(word);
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

std::vector<uint8_t> MallocLoopSndh() {
  Code init;
  Malloc4(init);
  init.push_back(0x60F2);  // bra.s back to the pea
  return Sndh("Malloc loop", "01", init, {0x4E75});
}

std::vector<uint8_t> MallocEachPlaySndh() {
  Code init;
  SetYm(init, 0, 0x40);
  SetYm(init, 8, 15);
  SetYm(init, 7, 0x3E);
  init.push_back(0x4E75);
  Code play = {0x3E3C, 255};  // move.w #255,d7
  Malloc4(play);
  play.insert(play.end(), {0x51CF, 0xFFF2, 0x4E75});  // dbra d7 back to the pea; rts
  return Sndh("Malloc each play", "01", init, play);
}

}  // namespace test_support
