// Import binding on the host, against a table of fake libraries.
#include <gtest/gtest.h>

#include "music/loader_platform.h"
#include "music/tests/loader_fixture.h"

namespace {

using namespace test_support;

using Log = std::vector<std::string>;

class Imports : public ::testing::Test {
 protected:
  void SetUp() override { host_loader::Reset(Libraries()); }
  void TearDown() override {
    EXPECT_EQ(host_loader::OpenReservations(), 0);
    EXPECT_EQ(host_loader::OpenLibraryReferences(), 0);
  }
};

TEST_F(Imports, ByNameSkippingTheHintAndByOrdinalIntoReadOnlySlots) {
  const Fixture f = Standard();
  const ModulePtr m = Load(f.bytes);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(At(*m, f.kernelSlots), kTickCount);
  EXPECT_EQ(At(*m, f.kernelSlots + 4), kKernelOrdinal7);
  EXPECT_EQ(At(*m, f.kernelSlots + 8), 0u);
  EXPECT_EQ(At(*m, f.soundSlot), kDirectSoundCreate) << "FirstThunk-only list not overwritten";
  EXPECT_EQ(host_loader::LibraryLog(), (Log{"load kernel32.dll", "load DSOUND.DLL"}));
  ASSERT_EQ(m->libraryCount, 2);
  EXPECT_NE(m->libraryHandles[0], m->libraryHandles[1]);
  const host_loader::ProtectCall& rdata = host_loader::ProtectCalls().at(1);
  EXPECT_EQ(rdata.at, m->mappedBase + 0x2000);
  EXPECT_EQ(rdata.protection, loader_platform::kPageReadOnly) << "the slots' section";
}

TEST_F(Imports, FreeModuleDropsEveryLibraryInListOrder) {
  Load(Standard().bytes).reset();
  EXPECT_EQ(host_loader::LibraryLog(),
            (Log{"load kernel32.dll", "load DSOUND.DLL", "free kernel32.dll", "free DSOUND.DLL"}));
}

TEST_F(Imports, OneUnresolvedImportFailsTheLoadAndUndoesIt) {
  struct Case {
    const char* what;
    std::vector<host_loader::FakeLibrary> libraries;
    Log log;
  };
  auto libraries = Libraries();
  auto noName = libraries;
  noName[0].exports.erase(noName[0].exports.begin());
  auto noOrdinal = libraries;
  noOrdinal[1].exports.clear();
  const std::vector<Case> cases = {
      {"library absent",
       {libraries[0]},
       {"load kernel32.dll", "load dsound.dll", "free kernel32.dll"}},
      {"name absent", noName, {"load kernel32.dll", "free kernel32.dll"}},
      {"ordinal absent",
       noOrdinal,
       {"load kernel32.dll", "load DSOUND.DLL", "free kernel32.dll", "free DSOUND.DLL"}},
  };
  const std::vector<uint8_t> bytes = Standard().bytes;
  for (const Case& c : cases) {
    host_loader::Reset(c.libraries);
    EXPECT_EQ(LoadModuleFromMemory(bytes.data()), nullptr) << c.what;
    EXPECT_EQ(host_loader::LibraryLog(), c.log) << c.what;
    EXPECT_TRUE(host_loader::EntryCalls().empty()) << c.what;
    EXPECT_EQ(host_loader::OpenLibraryReferences(), 0) << c.what;
    EXPECT_EQ(host_loader::OpenReservations(), 0) << c.what;
  }
}

TEST_F(Imports, AHandleListThatCannotGrowFailsTheLoadAndKeepsNoReference) {
  host_loader::SetListGrowthFails(true);
  EXPECT_EQ(Load(Standard().bytes), nullptr);
  EXPECT_TRUE(host_loader::EntryCalls().empty());
}

TEST_F(Imports, NoImportDirectoryLoadsNothing) {
  const ModulePtr m = Load(
      Standard([](test_support::Image& i) { i.SetDirectory(test_support::kImport, 0, 0); }).bytes);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->libraryCount, 0);
  EXPECT_EQ(m->libraryHandles, nullptr);
  EXPECT_TRUE(host_loader::LibraryLog().empty());
}

}  // namespace
