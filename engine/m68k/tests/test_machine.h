// A small machine for unit tests: 64 KiB of RAM seen only through the Bus (so every access is
// logged with its cycle), an interrupt acknowledge that answers as told, and a host call hook.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/m68k/cpu.h"

namespace test_support {

struct Access {
  char kind;  // 'r' read, 'w' write, 'i' interrupt acknowledge
  uint32_t address;
  m68k::FunctionCode fc;
  uint64_t cycle;
};

class TestMachine : public m68k::Bus {
 public:
  static constexpr uint32_t kRamSize = 0x10000;
  static constexpr uint32_t kCode = 0x1000;
  static constexpr uint32_t kStack = 0x8000;
  static constexpr uint32_t kFault = 0xF00000;  // reads and writes here raise a bus error

  TestMachine() : ram(kRamSize), cpu(*this) {
    Long(0, kStack);
    Long(4, kCode);
    for (uint32_t v = 2; v < 64; ++v) Long(v * 4, Handler(v));
    for (uint32_t v = 2; v < 64; ++v) Word(Handler(v), kNop);
  }

  // Each vector's handler is a NOP at its own address, so a test can tell which was taken.
  static uint32_t Handler(uint32_t vector) { return 0x4000 + vector * 0x10; }
  static constexpr uint16_t kNop = 0x4E71;

  void Word(uint32_t address, uint16_t v) {
    ram[address % kRamSize] = static_cast<uint8_t>(v >> 8);
    ram[(address + 1) % kRamSize] = static_cast<uint8_t>(v);
  }
  void Long(uint32_t address, uint32_t v) {
    Word(address, static_cast<uint16_t>(v >> 16));
    Word(address + 2, static_cast<uint16_t>(v));
  }
  uint16_t PeekWord(uint32_t address) const {
    return static_cast<uint16_t>(ram[address % kRamSize] << 8 | ram[(address + 1) % kRamSize]);
  }
  uint32_t PeekLong(uint32_t address) const {
    return uint32_t{PeekWord(address)} << 16 | PeekWord(address + 2);
  }

  // Puts `code` at kCode, resets the processor there and clears the log.
  void Load(std::initializer_list<uint16_t> code) {
    uint32_t a = kCode;
    for (uint16_t w : code) {
      Word(a, w);
      a += 2;
    }
    cpu.Reset();
    log.clear();
  }
  // Runs one instruction (and any exception it raises).
  void Step() { cpu.Run(cpu.cycles() + 1); }

  uint8_t Read8(uint32_t address, m68k::FunctionCode fc, uint64_t cycle, bool& fault) override {
    log.push_back({'r', address, fc, cycle});
    fault = address >= kFault;
    return ram[address % kRamSize];
  }
  uint16_t Read16(uint32_t address, m68k::FunctionCode fc, uint64_t cycle, bool& fault) override {
    log.push_back({'r', address, fc, cycle});
    fault = address >= kFault;
    return PeekWord(address);
  }
  void Write8(uint32_t address, uint8_t v, m68k::FunctionCode fc, uint64_t cycle,
              bool& fault) override {
    log.push_back({'w', address, fc, cycle});
    fault = address >= kFault;
    ram[address % kRamSize] = v;
  }
  void Write16(uint32_t address, uint16_t v, m68k::FunctionCode fc, uint64_t cycle,
               bool& fault) override {
    log.push_back({'w', address, fc, cycle});
    fault = address >= kFault;
    Word(address, v);
    if (write_hook) write_hook(address);
  }
  int AcknowledgeInterrupt(int level, uint64_t cycle) override {
    log.push_back(
        {'i', static_cast<uint32_t>(level), m68k::FunctionCode::kInterruptAcknowledge, cycle});
    acknowledged.push_back(level);
    return acknowledge_answer;
  }
  uint64_t NextRunTarget(uint64_t cycle) override {
    return next_target ? next_target(cycle) : cycle;
  }
  void ResetDevices(uint64_t) override { ++resets; }
  bool HostCall(m68k::Cpu& c, uint16_t opcode) override {
    return host_call && host_call(c, opcode);
  }

  std::vector<uint8_t> ram;
  std::vector<Access> log;
  std::vector<int> acknowledged;
  int acknowledge_answer = kAutovector;
  int resets = 0;
  std::function<bool(m68k::Cpu&, uint16_t)> host_call;
  std::function<void(uint32_t)> write_hook;       // after each word write
  std::function<uint64_t(uint64_t)> next_target;  // none ends every run at its target
  m68k::Cpu cpu;
};

}  // namespace test_support
