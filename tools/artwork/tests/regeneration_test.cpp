// The committed assets are exactly what the generator draws today.
#include <gtest/gtest.h>

#include <set>

#include "asset_files.h"
#include "scratch_dir.h"

namespace {

using namespace test_support;

const std::set<std::string> kAssetFiles = {
    "logo.bmp",           "meter-bar.bmp",          "message-line-1.bmp", "message-line-2.bmp",
    "message-line-3.bmp", "message-line-4.bmp",     "message-line-5.bmp", "message-line-6.bmp",
    "message-line-7.bmp", "message-line-8.bmp",     "message-line-9.bmp", "level-column-mask.bmp",
    "glyph-sheet.bmp",    "strip-colour-wheel.bmp", "strip-pulses.bmp",   "strip-grey.bmp",
    "strip-yellow.bmp",   "strip-blue.bmp",         "engine-names.bin",   "torvex.ico"};

TEST(Regeneration, GeneratorReproducesTheCommittedAssetsByteForByte) {
  const ScratchDir scratch;
  ASSERT_TRUE(RunCommand(std::string("'") + TORVEX_ARTWORK_GENERATOR + "' '" +
                         scratch.path().string() + "'"));
  std::set<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
    written.insert(entry.path().filename().string());
  }
  EXPECT_EQ(written, kAssetFiles);
  for (const std::string& file : kAssetFiles) {
    const std::vector<uint8_t> committed = ReadBytes(AssetPath(file));
    EXPECT_FALSE(committed.empty()) << file;
    EXPECT_TRUE(committed == ReadBytes((scratch.path() / file).string()))
        << file << " differs: run `cmake --build build/host --target artwork` and commit";
  }
}

TEST(Regeneration, PreviewWritesAPngPerPictureAndAContactSheet) {
  const ScratchDir scratch;
  const std::filesystem::path out = scratch.path() / "assets";
  const std::filesystem::path previews = scratch.path() / "previews";
  ASSERT_TRUE(RunCommand(std::string("'") + TORVEX_ARTWORK_GENERATOR + "' '" + out.string() +
                         "' --preview '" + previews.string() + "'"));
  for (const char* name : {"contact-sheet", "logo", "glyph-sheet", "message-line-9", "strip-pulses",
                           "torvex-32-8bpp"}) {
    const std::vector<uint8_t> png = ReadBytes((previews / (std::string(name) + ".png")).string());
    ASSERT_GT(png.size(), 8u) << name;
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG") << name;
  }
}

TEST(Regeneration, RejectsAMissingOutputFolder) {
  EXPECT_FALSE(RunCommand(std::string("'") + TORVEX_ARTWORK_GENERATOR + "' 2>/dev/null"));
}

}  // namespace
