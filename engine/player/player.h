// One SNDH tune playing on an emulated Atari STE: load, render audio, read channel levels.
// Portable: no threads, no system headers, no global state. A fresh Player is a fresh engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/st/cpu_observer.h"
#include "engine/st/low_memory.h"
#include "engine/st/ym_trace.h"

namespace engine {

constexpr int kOk = 0;
constexpr int kNotATune = -3001;       // bad header, ICE error, init that faults or never returns
constexpr int kNoSoundOutput = -3002;  // used by the DLL only

struct TuneInfo {
  std::string title;
  std::string composer;
  std::string ripper;
  std::string converter;
  std::string year;
  int subTuneCount = 1;
  int defaultSubTune = 1;
  int subTune = 1;         // the one playing
  char replayTimer = 'C';  // 'A'..'D' for MFP timers, 'V' for the vertical blank
  int replayHz = 50;
  int seconds = 0;  // length of the playing sub-tune from TIME/FRMS, 0 when not given
  bool usesDmaSound = false;
};

class Player {
 public:
  Player();
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Plain or ICE-packed SNDH data. subTune counts from 1; 0 selects the tune's default. Runs the
  // tune's init. Returns kOk or kNotATune. The data is copied; the caller may free it afterwards.
  // Data, packed or not, longer than kMaxTuneBytes is refused before anything is copied.
  int Load(const uint8_t* data, size_t length, int subTune);

  // Interleaved 16-bit stereo at the output rate (44,100 Hz unless set before Load).
  void Render(int16_t* out, size_t frames);
  void SetOutputRate(int hz);
  void SetOutputFilter(bool on);  // the ST's own output low-pass

  // Voice 0..2 (YM A, B, C): the 4-bit amplitude setting, 15 under envelope control; a channel
  // out of range reads its nearest. Read from the chip itself, so only between Render calls.
  uint8_t ChannelLevel(int channel) const;

  const TuneInfo& Info() const;

  // Tools and tests. Before Load: record YM register rows of 20 ms from the first play call
  // (TakeYmTraceRows hands over the rows closed so far), and bound the emulated time that init
  // may take (10 s unless set).
  void EnableYmTrace();
  std::vector<YmTraceRow> TakeYmTraceRows();
  void SetInitTimeLimit(double seconds);
  uint64_t PlayCalls() const;  // calls of the play routine so far
  // Every step of the 68000 from the next Load on (init included), or from now on; nullptr for
  // none. Slow while set; the timing is the same.
  void SetCpuObserver(CpuObserver* observer);
  // The cycle of the first play call (where the trace's rows start); nullopt before it.
  std::optional<uint64_t> FirstPlayCycle() const;
  bool Silenced() const;  // play faulted or ran away: the output stays silent

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
