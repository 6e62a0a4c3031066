#include "engine/st/machine.h"

#include <algorithm>

#include "engine/st/clocks.h"
#include "engine/st/host_call.h"
#include "engine/st/low_memory.h"

namespace engine {
namespace {

constexpr uint16_t kTosVectorRegister = 0x48;  // vectors 0x40.., software end of interrupt
constexpr uint8_t kTimerC200Hz = 192;          // 2,457,600 / 64 / 192
constexpr uint8_t kTimerCPrescale64 = 0x50;
constexpr int kMfpLevel = 6;
constexpr int kVblLevel = 4;
constexpr int kDmaGpipBit = 7;
constexpr int kMaxFrameEndsPerEvent = 4096;

}  // namespace

Machine::Machine(int outputRate, HostCallListener& listener, const StepKernel& kernel)
    : listener_(listener),
      ram_(kRamSize),
      sound_(std::make_unique<Sound>(ram_.data(), ram_.size(), outputRate, kernel)),
      tos_(*this),
      ymPort_(*sound_, trace_),
      dmaSoundPort_(*sound_),
      mfpPort_(mfp_),
      cpu_(std::make_unique<m68k::Cpu>(*this)) {
  MapDevices();
  PowerOn();
}

Machine::~Machine() = default;

void Machine::PowerOn() {
  std::copy_n(kRomImage, std::min(kRomImageSize, rom_.size()), rom_.begin());
  InstallLowMemory(ram_, rom_.data());
  cpu_->MapMemory(0, ram_.size(), ram_.data(), true);  // none when memory ran out
  cpu_->MapMemory(kRomBase, kRomSize, rom_.data(), false);
  sound_->Reset();
  PsgAsTosLeavesIt();
  // Bit 1 of the sync mode: 50 Hz, as the TOS of a PAL machine sets it at boot (the ST's video
  // register documentation: set for 50 Hz, clear for 60). Replays read it and skip one call in
  // 5 or 6 at 60 Hz to keep their tempo.
  HostWrite8(0xFF820A, 0x02);
  HostWrite8(0xFF8201, uint8_t(kScreenBase >> 16));
  HostWrite8(0xFF8203, uint8_t(kScreenBase >> 8));
  // The MFP as TOS leaves it: vectors at 0x100, software end of interrupt, timer C at 200 Hz.
  mfp_.Write(Mfp::kVr, kTosVectorRegister, 0);
  mfp_.Write(Mfp::kTcdr, kTimerC200Hz, 0);
  mfp_.Write(Mfp::kTcdcr, kTimerCPrescale64, 0);
  mfp_.Write(Mfp::kIerb, 1u << Mfp::kTimerC, 0);
  mfp_.Write(Mfp::kImrb, 1u << Mfp::kTimerC, 0);
  mfp_.SetInputTimetable(Mfp::kB, &displayLines_);
  tos_.Reset(kTuneBase, kScreenBase);
  // The MMU shares RAM with the shifter in fixed turns: the processor's bus cycles can begin
  // only every 4 cycles, so an access after 2 idle cycles waits 2 more (EXG then NOP takes 12
  // cycles on an ST, 10 on a bare 68000).
  cpu_->SetBusCycleGrid(4);
  cpu_->Reset();
  nextVbl_ = kCyclesPerVbl;
}

// Reset clears every YM register (data sheet). The TOS 1.x start-up code then writes R7 = 0xC0
// (ports A and B outputs, every tone and noise left on, all levels 0) and R14 = 7 (floppy side
// 0, both drives deselected, the other port A lines low); its floppy VBL routine deselects the
// drives through R14 again whenever a motor stops, so a program finds R14 selected. Players
// that start from R7 = 0x3F leave the ports inputs, which TOS never does.
void Machine::PsgAsTosLeavesIt() {
  constexpr uint8_t kMixer = 7, kPortA = 14;
  HostWrite8(kYmSelectAddress, kMixer);
  HostWrite8(kYmDataAddress, 0xC0);
  HostWrite8(kYmSelectAddress, kPortA);
  HostWrite8(kYmDataAddress, 0x07);
}

void Machine::Stop() {
  stopRequested_ = true;
  cpu_->StopRun();
}

uint64_t Machine::NextEvent() const {
  return NextEvent(sound_->NextDmaFrameEnd());
}

uint64_t Machine::NextEvent(uint64_t dmaFrameEnd) const {
  // DMA frame ends are served even when the MFP ignores them: they bring the DMA's fetches up
  // before the CPU refills the buffer it plays.
  return std::min({mfp_.NextEvent(), nextVbl_, dmaFrameEnd, trace_.NextBoundary()});
}

// At least one cycle each time, so that a device that keeps reporting an event as due cannot
// hold the machine still.
uint64_t Machine::TargetAfter(uint64_t now, uint64_t nextEvent) const {
  return std::max(std::min(runEnd_, nextEvent), now + 1);
}

// The processor's run serves the events as it reaches them (NextRunTarget); a run ends early
// only for a Stop or an observed step.
void Machine::RunUntil(uint64_t cycle) {
  stopRequested_ = false;
  runEnd_ = cycle;
  // Serving the events leaves the processor's counter as the run left it.
  uint64_t now = cpu_->cycles();
  while (!stopRequested_ && now < cycle) {
    runTarget_ = TargetAfter(now, NextEvent());
    if (observer_) {
      StepObserved();
    } else {
      cpu_->Run(runTarget_);
    }
    now = cpu_->cycles();
  }
  runEnd_ = 0;  // a run made outside RunUntil serves its events and ends at its own target
}

uint64_t Machine::NextRunTarget(uint64_t now) {
  const uint64_t dmaFrameEnd = ServeEvents(now);
  if (observer_ || stopRequested_ || now >= runEnd_) return now;
  runTarget_ = TargetAfter(now, NextEvent(dmaFrameEnd));
  return runTarget_;
}

void Machine::StepObserved() {
  // Waiting in STOP for an interrupt not yet requested, or halted: nothing to watch.
  const int mask = (cpu_->registers().sr >> 8) & 7;
  if (cpu_->halted() || (cpu_->stopped() && interruptLevel_ <= mask)) {
    cpu_->Run(runTarget_);
    return;
  }
  // One instruction or interrupt per run: Run returns as soon as the counter passes its target.
  // The devices are served after each step, as after any run that ends early.
  const m68k::Registers before = cpu_->registers();
  const uint64_t start = cpu_->cycles();
  // After the host has moved the PC the run only refills the queue: no step of its own.
  const bool refill = !cpu_->stopped() && before.pc + 4 != cpu_->prefetch().pc;
  runTarget_ = start + 1;
  acknowledgedLevel_ = 0;
  cpu_->Run(runTarget_);
  if (refill) return;
  if (!observer_->OnStep({start, before, acknowledgedLevel_}, *this)) observer_ = nullptr;
}

uint16_t Machine::PeekWord(uint32_t address) const {
  address &= 0xFFFFFE;
  if (address + 1 < ram_.size()) return ram_.Read16(address);
  if (address >= kRomBase && address - kRomBase + 1 < kRomSize) {
    return uint16_t(rom_[address - kRomBase] << 8 | rom_[address - kRomBase + 1]);
  }
  return 0;
}

void Machine::ServeDmaFrameEnds(uint64_t now) {
  // Bounded: a frame ends at most once per sample, and a run never serves more than a few.
  for (int served = 0; served < kMaxFrameEndsPerEvent; ++served) {
    const uint64_t at = sound_->NextDmaFrameEnd();
    if (at > now) return;
    sound_->RunUntil(at);
    if (sound_->NextDmaFrameEnd() <= at) sound_->RunUntil(at + 1);
    // The STE feeds the end of a frame to timer A's input and, through the XOR with the
    // monitor line, to GPIP 7: one pulse here raises GPIP 7 whichever edge AER selects.
    mfp_.PulseTimerInput(Mfp::kA, at);
    mfp_.SetGpipInput(kDmaGpipBit, false, at);
    mfp_.SetGpipInput(kDmaGpipBit, true, at);
  }
}

// Returns the DMA's next frame end, which serving the others leaves where it is.
inline uint64_t Machine::ServeEvents(uint64_t now) {
  uint64_t dmaFrameEnd = sound_->NextDmaFrameEnd();
  if (dmaFrameEnd <= now) {  // most events are the MFP's
    ServeDmaFrameEnds(now);
    dmaFrameEnd = sound_->NextDmaFrameEnd();
  }
  mfp_.RunUntil(now);
  while (nextVbl_ <= now) {
    vblPending_ = true;  // the GLUE holds the request until it is acknowledged
    nextVbl_ += kCyclesPerVbl;
  }
  if (trace_.NextBoundary() <= now) trace_.CloseRowsUntil(now, *sound_);
  UpdateInterruptLevel();
  return dmaFrameEnd;
}

void Machine::UpdateInterruptLevel() {
  interruptLevel_ = mfp_.InterruptRequested() ? kMfpLevel : vblPending_ ? kVblLevel : 0;
  cpu_->SetInterruptLevel(interruptLevel_);
}

void Machine::AfterDeviceWrite() {
  UpdateInterruptLevel();
  if (NextEvent() < runTarget_) cpu_->StopRun();  // a new event is due before the run ends
}

int Machine::AcknowledgeInterrupt(int level, uint64_t cycle) {
  acknowledgedLevel_ = level;
  int vector = kSpurious;
  if (level == kMfpLevel) {
    const int served = mfp_.Acknowledge(cycle);
    if (served >= 0) vector = served;
  } else if (level == kVblLevel && vblPending_) {
    vblPending_ = false;
    vector = kAutovector;
  }
  UpdateInterruptLevel();
  return vector;
}

}  // namespace engine
