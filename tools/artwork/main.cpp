// torvex-artwork OUT_DIR [--preview PREVIEW_DIR]
// Draws every picture of the program and writes the asset files into OUT_DIR; with --preview it
// also writes a PNG of each picture and a contact sheet of all of them into PREVIEW_DIR.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue.h"
#include "contact_sheet.h"
#include "menu_mockup.h"
#include "png_writer.h"
#include "requester_mockup.h"

namespace {

// One check after the flush covers every step, since a stream that failed to open or write stays
// in its failed state. Flushing first matters because buffered bytes may not have met an error
// yet.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

void WritePreviews(const std::filesystem::path& dir, const std::vector<artwork::Asset>& assets) {
  std::filesystem::create_directories(dir);
  for (const artwork::Asset& asset : assets) {
    for (const artwork::Preview& preview : asset.previews) {
      artwork::WritePng((dir / (preview.name + ".png")).string(), preview.picture);
    }
  }
  // Both screens are drawn once and used twice, for their own files and for the contact sheet.
  const std::vector<artwork::RgbPicture> stills = {artwork::RequesterMockup(),
                                                   artwork::MenuMockup()};
  artwork::WritePng((dir / "requester-screen.png").string(), stills[0]);
  artwork::WritePng((dir / "menu-screen.png").string(), stills[1]);
  artwork::WritePng((dir / "contact-sheet.png").string(), artwork::ContactSheet(stills, assets));
}

}  // namespace

int main(int argc, char** argv) {
  // The option is accepted only as the second argument with a directory after it; any other form
  // prints the usage and returns 2.
  const bool preview = argc == 4 && std::string(argv[2]) == "--preview";
  if (argc != 2 && !preview) {
    std::fprintf(stderr, "usage: %s OUT_DIR [--preview PREVIEW_DIR]\n", argv[0]);
    return 2;
  }
  try {
    // Everything is drawn before the directory is made, so an exception while drawing leaves
    // OUT_DIR untouched. One during writing can leave earlier files behind.
    const std::vector<artwork::Asset> assets = artwork::BuildCatalogue();
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (const artwork::Asset& asset : assets) WriteBytes(out / asset.fileName, asset.bytes);
    // Previews come last, so the asset files are already written if a preview fails; the exit code
    // is still 1.
    if (preview) WritePreviews(argv[3], assets);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "torvex-artwork: %s\n", e.what());
    return 1;
  }
  return 0;
}
