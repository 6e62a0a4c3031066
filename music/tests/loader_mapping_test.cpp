// Mapping on the host: signatures, placement, relocation, section protection, the entry point.
#include <gtest/gtest.h>

#include "music/loader_platform.h"
#include "music/tests/loader_fixture.h"

namespace {

using namespace test_support;

namespace lp = loader_platform;

class Mapping : public ::testing::Test {
 protected:
  void SetUp() override { host_loader::Reset(Libraries()); }
  void TearDown() override { EXPECT_EQ(host_loader::OpenReservations(), 0); }
};

TEST_F(Mapping, RejectsImagesWithoutBothSignaturesAndLeavesNothingBehind) {
  struct Case {
    const char* what;
    size_t offset;
    uint8_t value;
  };
  for (const Case& c : {Case{"no MZ", 0, 'X'}, Case{"no PE", 0x41, 'X'},
                        Case{"PE without its zero bytes", 0x42, 1}}) {
    std::vector<uint8_t> bytes = Standard().bytes;
    bytes[c.offset] = c.value;
    EXPECT_EQ(LoadModuleFromMemory(bytes.data()), nullptr) << c.what;
    EXPECT_EQ(host_loader::OpenReservations(), 0) << c.what;
  }
  EXPECT_TRUE(host_loader::EntryCalls().empty());
  EXPECT_TRUE(host_loader::LibraryLog().empty());
}

TEST_F(Mapping, AtThePreferredAddressNothingIsRelocated) {
  const ModulePtr m = Load(Standard().bytes);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(Address32(m->mappedBase), kBase) << "the host had the preferred range taken";
  EXPECT_EQ(m->peHeaders, m->mappedBase + 0x40);
  EXPECT_EQ(pe::Read32(m->peHeaders + pe::kImageBase), kBase);
  EXPECT_EQ(At(*m, 0x1000), kBase + kCounterRva);
  EXPECT_EQ(At(*m, 0x1004), kBase + kEntryRva);
  EXPECT_EQ(At(*m, 0x3004), kBase + 0x2000);
  EXPECT_EQ(At(*m, kCounterRva), 7u);
}

TEST_F(Mapping, ASecondCopyIsRelocatedAndHasItsOwnData) {
  const std::vector<uint8_t> bytes = Standard().bytes;
  const ModulePtr first = Load(bytes);
  ASSERT_NE(first, nullptr);
  pe::Write32(first->mappedBase + kCounterRva, 99);
  const ModulePtr second = Load(bytes);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second->mappedBase, first->mappedBase);
  const uint32_t base = Address32(second->mappedBase);
  EXPECT_EQ(pe::Read32(second->peHeaders + pe::kImageBase), base);
  EXPECT_EQ(At(*second, 0x1000), base + kCounterRva);
  EXPECT_EQ(At(*second, 0x1004), base + kEntryRva);
  EXPECT_EQ(At(*second, 0x3004), base + 0x2000);
  EXPECT_EQ(At(*second, 0x1008), 0x55667788u) << "a filler entry moved a value";
  EXPECT_EQ(At(*second, kCounterRva), 7u);
  EXPECT_EQ(At(*first, kCounterRva), 99u);
  EXPECT_EQ(At(*first, 0x1000), kBase + kCounterRva);
}

TEST_F(Mapping, RelocationEntriesByTypeAndBlockWalk) {
  struct Case {
    const char* what;
    std::vector<test_support::RelocationBlock> blocks;
    bool moved;
  };
  const std::vector<Case> cases = {
      {"HIGHLOW", {{0x1000, {0x3000}}}, true},
      {"only type-0 filler", {{0x1000, {0x0000, 0x0000}}}, false},
      {"another type", {{0x1000, {0xA000, 0x1000, 0x2000}}}, false},
      {"after a block for page 0", {{0, {0x0000}}, {0x1000, {0x3000}}}, false},
      {"no relocation data", {}, false},
      // A block too short for its own header ends the walk, as the end of the directory does.
      {"after a block of size 0", {{0x2000, {}, 0}, {0x1000, {0x3000}}}, false},
      {"after a block of size 4", {{0x2000, {}, 4}, {0x1000, {0x3000}}}, false},
      {"after a block of size 7", {{0x2000, {}, 7}, {0x1000, {0x3000}}}, false},
      {"before a block of size 0", {{0x1000, {0x3000}}, {0x2000, {}, 0}}, true},
  };
  // Holding the preferred range forces every load elsewhere.
  void* blocker = lp::Reserve(reinterpret_cast<void*>(uintptr_t{kBase}), 0x3000);
  ASSERT_NE(blocker, nullptr);
  for (const Case& c : cases) {
    test_support::Image image(kBase);
    const int text = image.AddSection(test_support::kCode);
    const int reloc = image.AddSection(test_support::kReloc);
    image.Append32(text, 0x11223344);
    if (!c.blocks.empty()) test_support::AddRelocations(image, reloc, c.blocks);
    const ModulePtr m = Load(image.Bytes());
    ASSERT_NE(m, nullptr) << c.what;
    const uint32_t delta = Address32(m->mappedBase) - kBase;
    EXPECT_EQ(At(*m, 0x1000), c.moved ? 0x11223344 + delta : 0x11223344u) << c.what;
  }
  lp::Release(blocker);
}

TEST_F(Mapping, EachSectionGetsItsProtectionAndDiscardableOnesAreDecommitted) {
  struct Case {
    uint32_t characteristics;
    uint32_t protection;
  };
  const std::vector<Case> cases = {
      {0x00000040, lp::kPageNoAccess},
      {0x80000040, lp::kPageWriteCopy},
      {0x40000040, lp::kPageReadOnly},
      {0xC0000040, lp::kPageReadWrite},
      {0x20000040, lp::kPageExecute},
      {0xA0000040, lp::kPageExecuteWriteCopy},
      {0x60000040, lp::kPageExecuteRead},
      {0xE0000040, lp::kPageExecuteReadWrite},
      {0x44000040, lp::kPageReadOnly | lp::kPageNoCache},
  };
  test_support::Image image(kBase);
  for (const Case& c : cases) image.Append32(image.AddSection(c.characteristics), 1);
  const int bss = image.AddSection(test_support::kBss);
  image.AddSection(0xC0000000);  // no raw data, neither kind of data: not protected
  const int discarded = image.AddSection(test_support::kReloc);
  image.Append32(discarded, 1);
  image.SetUninitializedSize(0x40);
  const ModulePtr m = Load(image.Bytes());
  ASSERT_NE(m, nullptr);

  const auto& calls = host_loader::ProtectCalls();
  ASSERT_EQ(calls.size(), cases.size() + 1);
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(calls[i].at, m->mappedBase + image.SectionRva(static_cast<int>(i))) << i;
    EXPECT_EQ(calls[i].size, 16u) << i;
    EXPECT_EQ(calls[i].protection, cases[i].protection) << i;
  }
  EXPECT_EQ(calls.back().at, m->mappedBase + image.SectionRva(bss));
  EXPECT_EQ(calls.back().size, 0x40u) << "bss falls back to SizeOfUninitializedData";
  EXPECT_FALSE(lp::Readable(m->mappedBase + image.SectionRva(discarded), 4));
  EXPECT_TRUE(lp::Readable(m->mappedBase, 4)) << "headers stay readable";
}

TEST_F(Mapping, SectionsAreCopiedAndBssIsZeroAndWritable) {
  const ModulePtr m = Load(Standard().bytes);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(At(*m, kEntryRva), 0x000001B8u);
  uint8_t* bss = m->mappedBase + 0x4000;
  EXPECT_EQ(pe::Read32(bss), 0u);
  pe::Write32(bss + 0xFFC, 5);
  EXPECT_EQ(pe::Read32(bss + 0xFFC), 5u);
  EXPECT_FALSE(lp::Readable(m->mappedBase + 0x5000, 4)) << "relocations were not discarded";
}

TEST_F(Mapping, EntryPointRunsOnceForAttachAfterProtectionAndOnceForDetach) {
  ModulePtr m = Load(Standard().bytes);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->attached, 1);
  const size_t protects = host_loader::ProtectCalls().size();
  ASSERT_EQ(host_loader::EntryCalls().size(), 1u);
  const host_loader::EntryCall attach = host_loader::EntryCalls()[0];
  EXPECT_EQ(attach.entry, m->mappedBase + kEntryRva);
  EXPECT_EQ(attach.base, m->mappedBase);
  EXPECT_EQ(attach.reason, pe::kDllProcessAttach);
  EXPECT_EQ(attach.protectsBefore, protects) << "entry ran before the final protections";
  uint8_t* base = m->mappedBase;
  m.reset();
  ASSERT_EQ(host_loader::EntryCalls().size(), 2u);
  EXPECT_EQ(host_loader::EntryCalls()[1].base, base);
  EXPECT_EQ(host_loader::EntryCalls()[1].reason, pe::kDllProcessDetach);
}

TEST_F(Mapping, RefusedAttachReleasesEverythingWithoutDetach) {
  host_loader::SetEntryResult(0);
  EXPECT_EQ(Load(Standard().bytes), nullptr);
  EXPECT_EQ(host_loader::EntryCalls().size(), 1u);
  EXPECT_EQ(host_loader::OpenLibraryReferences(), 0);
}

TEST_F(Mapping, NoEntryPointMeansNoCallAtLoadOrFree) {
  ModulePtr m = Load(Standard([](test_support::Image& i) { i.SetEntryPoint(0); }).bytes);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->attached, 0);
  m.reset();
  EXPECT_TRUE(host_loader::EntryCalls().empty());
}

TEST_F(Mapping, FreeingNothingDoesNothing) {
  FreeModule(nullptr);
  EXPECT_TRUE(host_loader::EntryCalls().empty());
  EXPECT_TRUE(host_loader::LibraryLog().empty());
}

}  // namespace
