// Random code in random memory for a bounded number of cycles: the processor must neither
// crash nor hang, whatever it meets (odd addresses, bus errors, halts, STOP, every opcode).
// TORVEX_M68K_FUZZ_ROUNDS runs longer by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "engine/m68k/tests/test_machine.h"

namespace m68k {
namespace {

using namespace test_support;

int Rounds() {
  const char* env = std::getenv("TORVEX_M68K_FUZZ_ROUNDS");
  return env ? std::atoi(env) : 300;
}

TEST(Fuzz, RandomCodeRunsBounded) {
  std::mt19937 random(12345);
  std::vector<uint8_t> mapped(0x10000);
  for (int round = 0; round < Rounds(); ++round) {
    TestMachine m;
    for (auto& b : m.ram) b = static_cast<uint8_t>(random());
    for (auto& b : mapped) b = static_cast<uint8_t>(random());
    m.cpu.MapMemory(0x20000, 0x10000, mapped.data(), round % 2 == 0);
    m.cpu.Reset();
    Registers& r = m.cpu.registers();
    for (auto& d : r.d) d = random();
    for (int i = 0; i < 7; ++i) r.a[i] = random() % 3 ? random() : 0x20000 + random() % 0x10000;
    for (int slice = 0; slice < 20; ++slice) {
      m.cpu.SetInterruptLevel(static_cast<int>(random() % 8));
      const uint64_t until = m.cpu.cycles() + 2000;
      const uint64_t reached = m.cpu.Run(until);
      ASSERT_GE(reached, until);
      ASSERT_LT(reached, until + 2000);  // no instruction or exception takes that long
      m.log.clear();
    }
  }
}

}  // namespace
}  // namespace m68k
