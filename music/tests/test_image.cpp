#include "music/tests/test_image.h"

#include <cstring>
#include <stdexcept>

namespace test_support {
namespace {

constexpr uint32_t kLfanew = 0x40;
constexpr uint32_t kOptionalHeaderSize = 224;
constexpr uint32_t kHeadersSize = 0x400;
constexpr uint32_t kSectionTable = kLfanew + 24 + kOptionalHeaderSize;

void Poke16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  std::memcpy(&out[at], &v, 2);
}
void Poke32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  std::memcpy(&out[at], &v, 4);
}

}  // namespace

int Image::AddSection(uint32_t characteristics) {
  sections_.push_back({characteristics, {}});
  return static_cast<int>(sections_.size()) - 1;
}

uint32_t Image::Append(int section, const void* bytes, size_t size) {
  auto& raw = sections_.at(static_cast<size_t>(section)).raw;
  const uint32_t rva = SectionRva(section) + static_cast<uint32_t>(raw.size());
  if (raw.size() + size > kPage) throw std::length_error("test section over one page");
  raw.insert(raw.end(), static_cast<const uint8_t*>(bytes),
             static_cast<const uint8_t*>(bytes) + size);
  return rva;
}

uint32_t Image::AppendString(int section, std::string_view text) {
  const uint32_t rva = Append(section, text.data(), text.size());
  Append(section, "", 1);
  return rva;
}

void Image::Put32(uint32_t rva, uint32_t value) {
  auto& raw = sections_.at(rva / kPage - 1).raw;
  std::memcpy(&raw.at(rva % kPage), &value, 4);
}

void Image::SetDirectory(Directory index, uint32_t rva, uint32_t size) {
  directories_[index][0] = rva;
  directories_[index][1] = size;
}

std::vector<uint8_t> Image::Bytes() const {
  std::vector<uint8_t> out(kHeadersSize);
  Poke16(out, 0, 0x5A4D);
  Poke32(out, 0x3C, kLfanew);
  const size_t pe = kLfanew;
  Poke32(out, pe, 0x4550);
  Poke16(out, pe + 4, 0x014C);  // i386
  Poke16(out, pe + 6, static_cast<uint16_t>(sections_.size()));
  Poke16(out, pe + 20, kOptionalHeaderSize);
  Poke16(out, pe + 22, 0x2102);  // executable, 32-bit, DLL
  Poke16(out, pe + 24, 0x010B);  // PE32
  Poke32(out, pe + 32, 0);
  Poke32(out, pe + 36, uninitializedSize_);
  Poke32(out, pe + 40, entryPoint_);
  Poke32(out, pe + 52, imageBase_);
  Poke32(out, pe + 56, kPage);
  Poke32(out, pe + 60, 0x200);
  Poke32(out, pe + 80, kPage * static_cast<uint32_t>(sections_.size() + 1));
  Poke32(out, pe + 84, kHeadersSize);
  Poke32(out, pe + 116, 16);
  for (int d = 0; d < 16; ++d) {
    Poke32(out, pe + 120 + 8 * d, directories_[d][0]);
    Poke32(out, pe + 124 + 8 * d, directories_[d][1]);
  }
  for (size_t i = 0; i < sections_.size(); ++i) {
    const size_t header = kSectionTable + 40 * i;
    const auto& raw = sections_[i].raw;
    const uint32_t rawSize = static_cast<uint32_t>((raw.size() + 15) & ~size_t{15});
    std::memcpy(&out[header], ".test", 5);
    Poke32(out, header + 8, static_cast<uint32_t>(raw.size()));
    Poke32(out, header + 12, SectionRva(static_cast<int>(i)));
    Poke32(out, header + 16, rawSize);
    Poke32(out, header + 20, rawSize == 0 ? 0 : static_cast<uint32_t>(out.size()));
    Poke32(out, header + 36, sections_[i].characteristics);
    out.insert(out.end(), raw.begin(), raw.end());
    out.resize(out.size() + (rawSize - raw.size()));
  }
  return out;
}

namespace {

// The name-or-ordinal entries of one library; a trailing zero ends the list.
std::vector<uint32_t> ImportEntries(Image& image, int section, const Library& library) {
  std::vector<uint32_t> entries;
  for (const Import& import : library.imports) {
    if (import.name.empty()) {
      entries.push_back(0x80000000u | import.hintOrOrdinal);
      continue;
    }
    const uint32_t rva = image.Append16(section, import.hintOrOrdinal);
    image.AppendString(section, import.name);
    entries.push_back(rva);
  }
  entries.push_back(0);
  return entries;
}

uint32_t AppendList(Image& image, int section, const std::vector<uint32_t>& entries) {
  const uint32_t rva = image.Append32(section, entries[0]);
  for (size_t i = 1; i < entries.size(); ++i) image.Append32(section, entries[i]);
  return rva;
}

}  // namespace

std::vector<uint32_t> AddImports(Image& image, int section, int slotSection,
                                 const std::vector<Library>& libraries) {
  std::vector<uint32_t> descriptors;
  std::vector<uint32_t> slots;
  for (const Library& library : libraries) {
    const uint32_t name = image.AppendString(section, library.fileName);
    const std::vector<uint32_t> entries = ImportEntries(image, section, library);
    const uint32_t original = library.originalFirstThunk ? AppendList(image, section, entries) : 0;
    slots.push_back(AppendList(image, slotSection, entries));
    descriptors.insert(descriptors.end(), {original, 0, 0, name, slots.back()});
  }
  descriptors.insert(descriptors.end(), 5, 0);
  const uint32_t table = AppendList(image, section, descriptors);
  image.SetDirectory(kImport, table, static_cast<uint32_t>(4 * descriptors.size()));
  return slots;
}

uint32_t AddExports(Image& image, int section, const std::vector<Export>& exports) {
  std::vector<uint32_t> names;
  for (const Export& e : exports) names.push_back(image.AppendString(section, e.name));
  std::vector<uint32_t> addresses;
  for (const Export& e : exports) addresses.push_back(e.rva);
  const uint32_t functionTable = AppendList(image, section, addresses);
  const uint32_t nameTable = AppendList(image, section, names);
  const uint32_t ordinalTable = image.Append16(section, 0);
  for (size_t i = 1; i < exports.size(); ++i) image.Append16(section, static_cast<uint16_t>(i));
  const uint32_t count = static_cast<uint32_t>(exports.size());
  const uint32_t directory = AppendList(
      image, section, {0, 0, 0, 0, 1, count, count, functionTable, nameTable, ordinalTable});
  image.SetDirectory(kExport, directory, 40);
  return directory;
}

void Patch32(std::vector<uint8_t>& bytes, uint32_t rva, uint32_t value) {
  uint16_t count;
  std::memcpy(&count, &bytes[kLfanew + 6], 2);
  for (size_t header = kSectionTable; header < kSectionTable + 40u * count; header += 40) {
    uint32_t va, rawSize, pointer;
    std::memcpy(&va, &bytes[header + 12], 4);
    std::memcpy(&rawSize, &bytes[header + 16], 4);
    std::memcpy(&pointer, &bytes[header + 20], 4);
    if (rva >= va && rva + 4 <= va + rawSize) return Poke32(bytes, pointer + (rva - va), value);
  }
  throw std::out_of_range("RVA outside every section's raw data");
}

void AddRelocations(Image& image, int section, const std::vector<RelocationBlock>& blocks) {
  uint32_t start = 0;
  uint32_t size = 0;
  for (const RelocationBlock& block : blocks) {
    const uint32_t blockSize = 8 + 2 * static_cast<uint32_t>(block.entries.size());
    const uint32_t rva = image.Append32(section, block.pageRva);
    image.Append32(section, block.claimedSize.value_or(blockSize));
    for (uint16_t entry : block.entries) image.Append16(section, entry);
    if (start == 0) start = rva;
    size += blockSize;
  }
  image.SetDirectory(kRelocation, start, size);
}

}  // namespace test_support
