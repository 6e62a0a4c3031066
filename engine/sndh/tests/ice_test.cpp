#include "engine/sndh/ice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation hooks (its header does not come with every compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*,
                                                                            size_t),
                                                         void (*onFree)(const volatile void*));
#endif

#include "engine/sndh/sndh_header.h"
#include "engine/sndh/tests/corpus_files.h"

namespace engine {
namespace {

using namespace test_support;

std::vector<std::vector<uint8_t>> CorpusIceFiles() {
  std::vector<std::vector<uint8_t>> files;
  for (const auto& t : CorpusIndex()) {
    if (t.ice) files.push_back(ReadFile(CorpusDir() + t.file));
  }
  return files;
}

void PutBe32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) d[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

TEST(IceDepack, CorpusFilesUnpackToTheirLengthAndAnSndh) {
  const auto index = CorpusIndex();
  if (index.empty()) GTEST_SKIP() << "no corpus";
  for (const auto& t : index) {
    if (!t.ice) continue;
    SCOPED_TRACE(t.file);
    const auto data = ReadFile(CorpusDir() + t.file);
    ASSERT_TRUE(IsIcePacked(data.data(), data.size()));
    const auto out = IceDepack(data.data(), data.size());
    ASSERT_TRUE(out);
    EXPECT_EQ(out->size(), t.unpacked);
    EXPECT_TRUE(ParseSndhHeader(out->data(), out->size()));
  }
}

TEST(IceDepack, RefusesHeadersThatLie) {
  const auto files = CorpusIceFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus";
  const auto& good = files.front();
  const uint32_t packed = static_cast<uint32_t>(good.size());
  struct Lie {
    const char* name;
    uint32_t packed, unpacked;
  };
  const Lie lies[] = {
      {"packed longer than the data", packed + 1, 0},
      {"packed shorter than the header", 8, 0},
      {"packed cut short", packed - 16, 0},
      {"unpacked longer", packed, 1},
      {"unpacked shorter", packed, ~0u},
      {"unpacked above 16 MiB", packed, kIceMaxUnpacked + 1},
  };
  const uint32_t unpacked = static_cast<uint32_t>(IceDepack(good.data(), good.size())->size());
  for (const Lie& lie : lies) {
    SCOPED_TRACE(lie.name);
    auto bad = good;
    PutBe32(bad, 4, lie.packed);
    uint32_t claimed = lie.unpacked;
    if (claimed == 1) claimed = unpacked + 100;
    if (claimed == ~0u) claimed = unpacked - 100;
    if (claimed == 0) claimed = unpacked;
    PutBe32(bad, 8, claimed);
    EXPECT_FALSE(IceDepack(bad.data(), bad.size()));
  }
}

// Cut or damaged streams must end in a refusal or a result of the stated size, never a read or
// write outside the buffers (the sanitizer build checks that).
TEST(IceDepack, SurvivesTruncationAndCorruption) {
  const auto files = CorpusIceFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus";
  std::mt19937 random(153);
  for (const auto& good : files) {
    for (size_t cut :
         {size_t{0}, size_t{4}, size_t{11}, size_t{12}, good.size() / 2, good.size() - 1}) {
      std::vector<uint8_t> shorter(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut));
      EXPECT_FALSE(IceDepack(shorter.data(), shorter.size()));
    }
    for (int trial = 0; trial < 20; ++trial) {
      auto bad = good;
      for (int flips = 0; flips < 3; ++flips) {
        bad[kIceHeaderSize + random() % (bad.size() - kIceHeaderSize)] ^= 1 << (random() % 8);
      }
      const auto out = IceDepack(bad.data(), bad.size());
      if (out) {
        EXPECT_EQ(out->size(), IceDepack(good.data(), good.size())->size());
      }
    }
  }
}

#if defined(__SANITIZE_ADDRESS__)
std::atomic<bool> watching{false};
std::atomic<size_t> largest{0};

void NoteAllocation(const volatile void*, size_t size) {
  if (watching.load() && size > largest.load()) largest.store(size);
}
void NoteFree(const volatile void*) {}
#endif

// A header may claim up to 16 MiB; a stream of a few bytes makes a few bytes at most.
TEST(IceDepack, AllocatesNoMoreThanTheStreamMakes) {
#if defined(__SANITIZE_ADDRESS__)
  static const int installed = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree);
  ASSERT_NE(installed, 0);
  for (const uint8_t fill : {0x00, 0x55, 0xFF}) {
    SCOPED_TRACE(int(fill));
    std::vector<uint8_t> data(64, fill);
    std::memcpy(data.data(), "ICE!", 4);
    PutBe32(data, 4, 64);
    PutBe32(data, 8, kIceMaxUnpacked);
    largest.store(0);
    watching.store(true);
    const auto out = IceDepack(data.data(), data.size());
    watching.store(false);
    EXPECT_FALSE(out);
    EXPECT_LT(largest.load(), size_t{64} << 10);
  }
#else
  GTEST_SKIP() << "the allocations are watched in the sanitizer build";
#endif
}

TEST(IceDepack, RecognisesOnlyTheMagic) {
  const uint8_t header[12] = {'I', 'C', 'E', '!', 0, 0, 0, 12, 0, 0, 0, 0};
  EXPECT_TRUE(IsIcePacked(header, 12));
  EXPECT_FALSE(IsIcePacked(header, 11));
  EXPECT_FALSE(IsIcePacked(nullptr, 0));
  const uint8_t other[12] = {'I', 'c', 'e', '!'};
  EXPECT_FALSE(IsIcePacked(other, 12));
}

}  // namespace
}  // namespace engine
