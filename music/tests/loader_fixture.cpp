#include "music/tests/loader_fixture.h"

namespace test_support {

Fixture Standard(void (*adjust)(Image&)) {
  Image image(kBase);
  const int text = image.AddSection(kCode);
  const int rdata = image.AddSection(kRdata);
  const int data = image.AddSection(kData);
  image.AddSection(kBss);
  const int reloc = image.AddSection(kReloc);

  image.Append32(text, kBase + kCounterRva);  // 0x1000
  image.Append32(text, kBase + kEntryRva);    // 0x1004
  image.Append32(text, 0x55667788);           // 0x1008, named by a filler entry only
  image.Append32(text, 0);
  const uint8_t returnOne[] = {0xB8, 1, 0, 0, 0, 0xC2, 0x0C, 0x00};  // mov eax, 1; ret 12
  image.Append(text, returnOne, sizeof returnOne);                   // 0x1010
  image.Append32(data, 7);                                           // 0x3000
  image.Append32(data, kBase + 0x2000);                              // 0x3004

  const uint32_t exports = AddExports(
      image, rdata,
      {{"playOSMEMusicMem", 0x1010}, {"playOSMEMusicMemory", 0x1014}, {"stopOSMEMusic", 0x1018}});
  const auto slots = AddImports(image, rdata, rdata,
                                {{"KERNEL32.dll", {{"GetTickCount", 0x5858}, {"", 7}}, true},
                                 {"dsound.dll", {{"", 1}}, false}});
  AddRelocations(image, reloc, {{0x1000, {0x3000, 0x3004, 0x0008}}, {0x3000, {0x3004}}});
  image.SetEntryPoint(kEntryRva);
  if (adjust != nullptr) adjust(image);
  return {image.Bytes(), slots[0], slots[1], exports};
}

std::vector<host_loader::FakeLibrary> Libraries() {
  return {{"kernel32.dll", {{"GetTickCount", 3, kTickCount}, {"", 7, kKernelOrdinal7}}},
          {"DSOUND.DLL", {{"", 1, kDirectSoundCreate}}}};
}

}  // namespace test_support
