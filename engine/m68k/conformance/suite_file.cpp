#include "engine/m68k/conformance/suite_file.h"

#include <fstream>

namespace m68k::conformance {

namespace {

constexpr uint32_t kFileMagic = 0x1A3F5D71;
constexpr uint32_t kTestMagic = 0xABC12367;
constexpr uint32_t kNameMagic = 0x89ABCDEF;
constexpr uint32_t kStateMagic = 0x01234567;
constexpr uint32_t kTransactionsMagic = 0x456789AB;

// Little-endian cursor that fails, rather than reads past the end, on a short file.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& data) : data_(data) {}
  bool ok() const { return ok_; }
  uint32_t U32() { return static_cast<uint32_t>(Bytes(4)); }
  uint16_t U16() { return static_cast<uint16_t>(Bytes(2)); }
  uint8_t U8() { return static_cast<uint8_t>(Bytes(1)); }
  std::string Text(uint32_t length) {
    if (!Have(length)) return {};
    std::string s(data_.begin() + static_cast<std::ptrdiff_t>(at_),
                  data_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
    at_ += length;
    return s;
  }
  // A block header: size and magic. Checks the magic.
  void Block(uint32_t magic) {
    U32();
    if (U32() != magic) ok_ = false;
  }

 private:
  bool Have(size_t n) {
    if (!ok_ || data_.size() - at_ < n) ok_ = false;
    return ok_;
  }
  uint64_t Bytes(int n) {
    if (!Have(static_cast<size_t>(n))) return 0;
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | data_[at_ + static_cast<size_t>(i)];
    at_ += static_cast<size_t>(n);
    return v;
  }

  const std::vector<uint8_t>& data_;
  size_t at_ = 0;
  bool ok_ = true;
};

State ReadState(Reader& in) {
  State s{};
  in.Block(kStateMagic);
  for (uint32_t& v : s.d) v = in.U32();
  for (uint32_t& v : s.a) v = in.U32();
  s.usp = in.U32();
  s.ssp = in.U32();
  s.sr = in.U32();
  s.pc = in.U32();
  s.prefetch[0] = in.U32();
  s.prefetch[1] = in.U32();
  const uint32_t n = in.U32();
  for (uint32_t i = 0; i < n && in.ok(); ++i) {
    const uint32_t address = in.U32();
    s.memory.emplace_back(address, in.U16());
  }
  return s;
}

uint32_t SkipTransactions(Reader& in) {
  in.Block(kTransactionsMagic);
  const uint32_t total = in.U32();
  const uint32_t n = in.U32();
  for (uint32_t i = 0; i < n && in.ok(); ++i) {
    const uint8_t kind = in.U8();
    in.U32();
    if (kind != 0) {
      for (int field = 0; field < 5; ++field) in.U32();
    }
  }
  return total;
}

}  // namespace

std::optional<std::vector<TestCase>> ReadSuiteFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  std::vector<uint8_t> data(static_cast<size_t>(file.tellg()));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
    return std::nullopt;
  Reader in(data);
  if (in.U32() != kFileMagic) return std::nullopt;
  const uint32_t count = in.U32();
  std::vector<TestCase> tests;
  for (uint32_t i = 0; i < count && in.ok(); ++i) {
    TestCase t;
    in.Block(kTestMagic);
    in.Block(kNameMagic);
    t.name = in.Text(in.U32());
    t.initial = ReadState(in);
    t.final = ReadState(in);
    t.cycles = SkipTransactions(in);
    tests.push_back(std::move(t));
  }
  if (!in.ok()) return std::nullopt;
  return tests;
}

}  // namespace m68k::conformance
