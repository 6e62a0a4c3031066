// The executable's resource script compiles, and the compiled resources hold the icon group and
// the version record.
#include <gtest/gtest.h>

#include <optional>

#include "asset_files.h"
#include "scratch_dir.h"

namespace {

using namespace test_support;

struct Resource {
  uint32_t type, name;
  std::vector<uint8_t> data;
};

// Reads a compiled .res file: a run of entries, each a header (numeric type and name here) and
// its data, both aligned to four bytes.
std::vector<Resource> ReadRes(const std::vector<uint8_t>& res) {
  std::vector<Resource> out;
  size_t at = 0;
  while (at + 32 <= res.size()) {
    const uint32_t dataSize = Le32(res, at);
    const uint32_t headerSize = Le32(res, at + 4);
    const bool numeric = Le16(res, at + 8) == 0xFFFF && Le16(res, at + 12) == 0xFFFF;
    if (headerSize < 32 || at + headerSize + dataSize > res.size()) break;
    if (numeric) {
      const auto begin = res.begin() + static_cast<std::ptrdiff_t>(at + headerSize);
      out.push_back({Le16(res, at + 10), Le16(res, at + 14), {begin, begin + dataSize}});
    }
    at = (at + headerSize + dataSize + 3) / 4 * 4;
  }
  return out;
}

std::optional<Resource> Find(const std::vector<Resource>& all, uint32_t type) {
  for (const Resource& r : all) {
    if (r.type == type) return r;
  }
  return std::nullopt;
}

std::vector<uint8_t> Utf16(std::string_view text) {
  std::vector<uint8_t> out;
  for (char c : text) out.insert(out.end(), {static_cast<uint8_t>(c), 0});
  return out;
}

// The value that follows a key in a version block: the key, its terminator, padding to four
// bytes, then the value up to its terminator.
std::optional<std::string> VersionString(const std::vector<uint8_t>& block, std::string_view key) {
  std::vector<uint8_t> pattern = Utf16(key);
  pattern.insert(pattern.end(), {0, 0});
  const auto hit = std::search(block.begin(), block.end(), pattern.begin(), pattern.end());
  if (hit == block.end()) return std::nullopt;
  size_t at = static_cast<size_t>(hit - block.begin()) + pattern.size();
  at = (at + 3) / 4 * 4;
  std::string value;
  for (; at + 1 < block.size() && Le16(block, at) != 0; at += 2) {
    value.push_back(static_cast<char>(Le16(block, at)));
  }
  return value;
}

class ResourceScript : public testing::Test {
 protected:
  void SetUp() override {
    if (std::string(TORVEX_WINDRES).empty()) GTEST_SKIP() << "no i686-w64-mingw32-windres";
    // Compiled from a folder elsewhere, as the build does: the icon path must not depend on it.
    // The version comes from the header that the build makes.
    const std::string res = (scratch_.path() / "resources.res").string();
    ASSERT_TRUE(RunCommand("cd '" + scratch_.path().string() +
                           "' && '" TORVEX_WINDRES "' -I '" TORVEX_GENERATED_DIR "' '" +
                           TORVEX_SOURCE_DIR + "/app/resources.rc' -O res -o '" + res + "'"));
    resources_ = ReadRes(ReadBytes(res));
  }

  ScratchDir scratch_;
  std::vector<Resource> resources_;
};

TEST_F(ResourceScript, IconGroupOneHoldsTheFourImages) {
  const std::optional<Resource> group = Find(resources_, 14);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->name, 1u);
  const std::vector<uint8_t>& g = group->data;
  ASSERT_EQ(g.size(), 6u + 4 * 14);
  EXPECT_EQ(Le16(g, 2), 1u);
  ASSERT_EQ(Le16(g, 4), 4u);
  const uint32_t sizes[4][3] = {{16, 4, 296}, {16, 8, 1384}, {32, 4, 744}, {32, 8, 2216}};
  for (size_t i = 0; i < 4; ++i) {
    const size_t e = 6 + 14 * i;
    EXPECT_EQ(g[e], sizes[i][0]);
    EXPECT_EQ(Le16(g, e + 6), sizes[i][1]);
    EXPECT_EQ(Le32(g, e + 8), sizes[i][2]);
  }
}

TEST_F(ResourceScript, VersionRecord) {
  const std::optional<Resource> version = Find(resources_, 16);
  ASSERT_TRUE(version);
  const std::vector<uint8_t>& v = version->data;
  const std::vector<uint8_t> signature = {0xBD, 0x04, 0xEF, 0xFE};
  const auto fixed = std::search(v.begin(), v.end(), signature.begin(), signature.end());
  ASSERT_NE(fixed, v.end());
  const size_t f = static_cast<size_t>(fixed - v.begin());
  // File and product version: the VERSION file's four numbers, two to a 32-bit word.
  EXPECT_EQ(Le32(v, f + 8), uint32_t{TORVEX_VERSION_HIGH});
  EXPECT_EQ(Le32(v, f + 12), uint32_t{TORVEX_VERSION_LOW});
  EXPECT_EQ(Le32(v, f + 16), uint32_t{TORVEX_VERSION_HIGH});
  EXPECT_EQ(Le32(v, f + 20), uint32_t{TORVEX_VERSION_LOW});
  EXPECT_EQ(Le32(v, f + 32), 0x00040004u);  // 32-bit Windows
  EXPECT_EQ(Le32(v, f + 36), 1u);           // application

  const std::vector<uint8_t> table = Utf16("000004E4");
  EXPECT_NE(std::search(v.begin(), v.end(), table.begin(), table.end()), v.end());
  const std::pair<const char*, const char*> strings[] = {{"CompanyName", ""},
                                                         {"FileDescription", "Torvex CD 153"},
                                                         {"FileVersion", TORVEX_VERSION},
                                                         {"InternalName", "Torvex CD 153"},
                                                         {"ProductName", "Torvex CD 153"},
                                                         {"ProductVersion", TORVEX_VERSION}};
  for (const auto& [key, value] : strings) EXPECT_EQ(VersionString(v, key), value) << key;
  // The translation: language 0x0000, code page 0x04E4.
  const std::vector<uint8_t> translation = {0x00, 0x00, 0xE4, 0x04};
  const std::vector<uint8_t> tag = Utf16("Translation");
  const auto t = std::search(v.begin(), v.end(), tag.begin(), tag.end());
  ASSERT_NE(t, v.end());
  EXPECT_NE(std::search(t, v.end(), translation.begin(), translation.end()), v.end());
}

}  // namespace
