#include "engine/m68k/conformance/runner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/m68k/conformance/suite_file.h"
#include "engine/m68k/cpu.h"

namespace m68k::conformance {

namespace {

constexpr uint32_t kSpace = 1 << 24;

// The whole 24-bit space as RAM, mapped into the core's fast path; the bus only sees
// interrupt acknowledges, which a single instruction never makes.
class FlatBus : public Bus {
 public:
  uint8_t Read8(uint32_t, FunctionCode, uint64_t, bool&) override { return 0; }
  uint16_t Read16(uint32_t, FunctionCode, uint64_t, bool&) override { return 0; }
  void Write8(uint32_t, uint8_t, FunctionCode, uint64_t, bool&) override {}
  void Write16(uint32_t, uint16_t, FunctionCode, uint64_t, bool&) override {}
  int AcknowledgeInterrupt(int, uint64_t) override { return kAutovector; }
};

// calloc: the kernel hands out zero pages as they are touched, so a fresh machine is cheap.
struct FreeRam {
  void operator()(uint8_t* p) const { std::free(p); }
};

class Machine {
 public:
  Machine() : ram_(static_cast<uint8_t*>(std::calloc(kSpace, 1))), cpu_(bus_) {
    if (!ram_) throw std::bad_alloc();
    cpu_.MapMemory(0, kSpace, ram_.get(), true);
  }

  // Runs one test; returns an empty string when it passes, else what differed.
  std::string Run(const TestCase& t) {
    Load(t.initial);
    cpu_.ExecuteOne();
    std::string diff = Compare(t);
    Clear(t);
    return diff;
  }

 private:
  void Poke(uint32_t address, uint16_t word) {
    ram_.get()[address & (kSpace - 1)] = static_cast<uint8_t>(word >> 8);
    ram_.get()[(address + 1) & (kSpace - 1)] = static_cast<uint8_t>(word);
  }
  uint16_t Peek(uint32_t address) const {
    return static_cast<uint16_t>(ram_.get()[address & (kSpace - 1)] << 8 |
                                 ram_.get()[(address + 1) & (kSpace - 1)]);
  }

  void Load(const State& s) {
    for (const auto& [address, word] : s.memory) Poke(address, word);
    Registers& r = cpu_.registers();
    std::copy(std::begin(s.d), std::end(s.d), r.d);
    std::copy(std::begin(s.a), std::end(s.a), r.a);
    r.sr = static_cast<uint16_t>(s.sr);
    const bool supervisor = s.sr & 0x2000;
    r.a[7] = supervisor ? s.ssp : s.usp;
    r.usp = s.usp;
    r.ssp = s.ssp;
    cpu_.SetPrefetch(
        {s.pc, static_cast<uint16_t>(s.prefetch[0]), static_cast<uint16_t>(s.prefetch[1])});
    cpu_.SetCycles(0);
  }

  void Clear(const TestCase& t) {
    for (const auto& [address, word] : t.initial.memory) Poke(address, 0);
    for (const auto& [address, word] : t.final.memory) Poke(address, 0);
  }

  std::string Compare(const TestCase& t) const {
    const State& f = t.final;
    const Registers& r = cpu_.registers();
    const bool supervisor = r.sr & 0x2000;
    std::string diff;
    char buf[80];
    const auto check = [&](const char* what, uint32_t got, uint32_t want) {
      if (got == want) return;
      std::snprintf(buf, sizeof buf, " %s=%08X want %08X", what, got, want);
      diff += buf;
    };
    static const char* const kD[] = {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7"};
    static const char* const kA[] = {"a0", "a1", "a2", "a3", "a4", "a5", "a6"};
    for (int i = 0; i < 8; ++i) check(kD[i], r.d[i], f.d[i]);
    for (int i = 0; i < 7; ++i) check(kA[i], r.a[i], f.a[i]);
    check("usp", supervisor ? r.usp : r.a[7], f.usp);
    check("ssp", supervisor ? r.a[7] : r.ssp, f.ssp);
    check("sr", r.sr, f.sr);
    check("pc", cpu_.prefetch().pc, f.pc);
    check("cycles", static_cast<uint32_t>(cpu_.cycles()), t.cycles);
    for (const auto& [address, word] : f.memory) {
      if (Peek(address) == word) continue;
      std::snprintf(buf, sizeof buf, " [%06X]=%04X want %04X", address, Peek(address), word);
      diff += buf;
    }
    return diff;
  }

  FlatBus bus_;
  std::unique_ptr<uint8_t, FreeRam> ram_;
  Cpu cpu_;
};

}  // namespace

FileResult RunFile(const std::filesystem::path& path, int listed) {
  FileResult result;
  result.name = path.filename().string();
  const std::string suffix = ".json.bin";
  if (result.name.ends_with(suffix)) result.name.resize(result.name.size() - suffix.size());
  const auto tests = ReadSuiteFile(path);
  if (!tests) {
    result.readable = false;
    return result;
  }
  Machine machine;
  for (const TestCase& t : *tests) {
    const std::string diff = machine.Run(t);
    if (diff.empty()) {
      ++result.passed;
      continue;
    }
    ++result.failed;
    if (static_cast<int>(result.failures.size()) < listed)
      result.failures.push_back(t.name + ":" + diff);
  }
  return result;
}

std::vector<std::filesystem::path> SuiteFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (entry.path().string().ends_with(".json.bin")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace m68k::conformance
