// Small PE32 DLL images assembled in memory for the loader's tests: the headers, then sections
// of at most one page each, section i at RVA 0x1000 * (i + 1).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

constexpr uint32_t kPage = 0x1000;
constexpr uint32_t kCode = 0x60000020;   // code, execute, read
constexpr uint32_t kRdata = 0x40000040;  // initialised, read
constexpr uint32_t kData = 0xC0000040;   // initialised, read, write
constexpr uint32_t kBss = 0xC0000080;    // uninitialised, read, write
constexpr uint32_t kReloc = 0x42000040;  // initialised, read, discardable

enum Directory { kExport = 0, kImport = 1, kRelocation = 5 };

class Image {
 public:
  explicit Image(uint32_t imageBase) : imageBase_(imageBase) {}

  int AddSection(uint32_t characteristics);
  uint32_t SectionRva(int section) const { return kPage * static_cast<uint32_t>(section + 1); }
  // Each returns the RVA of what it placed at the end of the section's raw data.
  uint32_t Append(int section, const void* bytes, size_t size);
  uint32_t Append32(int section, uint32_t value) { return Append(section, &value, 4); }
  uint32_t Append16(int section, uint16_t value) { return Append(section, &value, 2); }
  uint32_t AppendString(int section, std::string_view text);  // with its zero byte
  void Put32(uint32_t rva, uint32_t value);

  void SetDirectory(Directory index, uint32_t rva, uint32_t size);
  void SetEntryPoint(uint32_t rva) { entryPoint_ = rva; }
  void SetUninitializedSize(uint32_t size) { uninitializedSize_ = size; }
  uint32_t imageBase() const { return imageBase_; }

  std::vector<uint8_t> Bytes() const;

 private:
  struct Section {
    uint32_t characteristics;
    std::vector<uint8_t> raw;
  };
  uint32_t imageBase_;
  uint32_t entryPoint_ = 0;
  uint32_t uninitializedSize_ = 0;
  uint32_t directories_[16][2] = {};
  std::vector<Section> sections_;
};

// An import by name (with the hint before it) or, when name is empty, by ordinal.
struct Import {
  std::string name;
  uint16_t hintOrOrdinal;
};
struct Library {
  std::string fileName;
  std::vector<Import> imports;
  bool originalFirstThunk = true;  // false: names read from, results written to, FirstThunk
};
// Descriptors and names in `section`, import slots in `slotSection`. Returns each library's
// first slot RVA and points the import directory at the descriptors.
std::vector<uint32_t> AddImports(Image& image, int section, int slotSection,
                                 const std::vector<Library>& libraries);

struct Export {
  std::string name;
  uint32_t rva;
};
// Exports in the given order, name i at ordinal index i. Returns the export directory's RVA.
uint32_t AddExports(Image& image, int section, const std::vector<Export>& exports);

// Changes a 32-bit value of an assembled image, found by its RVA.
void Patch32(std::vector<uint8_t>& bytes, uint32_t rva, uint32_t value);

struct RelocationBlock {
  uint32_t pageRva;
  std::vector<uint16_t> entries;  // type << 12 | offset
  // The SizeOfBlock written, where it is to lie about the entries; the directory counts the true
  // size.
  std::optional<uint32_t> claimedSize = std::nullopt;
};
void AddRelocations(Image& image, int section, const std::vector<RelocationBlock>& blocks);

}  // namespace test_support
