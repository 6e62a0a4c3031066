// Export lookup by name on images mapped on the host.
#include <gtest/gtest.h>

#include "music/tests/loader_fixture.h"

namespace {

using namespace test_support;

class Exports : public ::testing::Test {
 protected:
  void SetUp() override { host_loader::Reset(Libraries()); }
};

TEST_F(Exports, NamesMatchExactlyAndWithCase) {
  const ModulePtr m = Load(Standard().bytes);
  ASSERT_NE(m, nullptr);
  struct Case {
    const char* name;
    uint32_t rva;  // 0: not found
  };
  for (const Case& c :
       {Case{"playOSMEMusicMem", 0x1010}, Case{"playOSMEMusicMemory", 0x1014},
        Case{"stopOSMEMusic", 0x1018}, Case{"playosmemusicmem", 0}, Case{"PLAYOSMEMUSICMEM", 0},
        Case{"playOSME", 0}, Case{"stopOSMEMusicX", 0}, Case{"", 0}}) {
    void* expected = c.rva == 0 ? nullptr : m->mappedBase + c.rva;
    EXPECT_EQ(GetModuleExport(m.get(), c.name), expected) << c.name;
  }
}

TEST_F(Exports, NothingIsFoundWithoutADirectoryNamesOrFunctions) {
  const auto none = [](test_support::Image& i) { i.SetDirectory(test_support::kExport, 0, 0); };
  const ModulePtr noDirectory = Load(Standard(none).bytes);
  ASSERT_NE(noDirectory, nullptr);
  for (const char* name : {"playOSMEMusicMem", "stopOSMEMusic", ""}) {
    EXPECT_EQ(GetModuleExport(noDirectory.get(), name), nullptr) << name;
  }
  EXPECT_EQ(GetModuleExport(nullptr, "playOSMEMusicMem"), nullptr);

  struct Case {
    uint32_t field;
    uint32_t value;
    const char* name;
  };
  for (const Case& c : {Case{pe::kNumberOfNames, 0, "playOSMEMusicMem"},
                        Case{pe::kNumberOfFunctions, 0, "playOSMEMusicMem"},
                        Case{pe::kNumberOfFunctions, 2, "stopOSMEMusic"}}) {
    Fixture f = Standard();
    test_support::Patch32(f.bytes, f.exportDirectory + c.field, c.value);
    const ModulePtr m = Load(f.bytes);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(GetModuleExport(m.get(), c.name), nullptr) << c.name;
  }
}

}  // namespace
