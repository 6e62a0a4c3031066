// One tune playing: the engine, the sound output and the playback thread that feeds one from
// the other. Calls from the program thread reach the playback thread only through atomics.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

#include "engine/dll/level_ring.h"
#include "engine/dll/osme.h"
#include "engine/dll/output_gain.h"
#include "engine/dll/sound_output.h"
#include "engine/dll/stream_clock.h"
#include "engine/player/player.h"

namespace osme {

struct Settings {
  int32_t volume = 100;
  int32_t filter = 1;
  bool debugInfo = false;  // underruns reported with OutputDebugString
};

class Playback {
 public:
  Playback(std::unique_ptr<engine::Player> player, const Settings& settings);
  ~Playback();  // stops first
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  // Opens the output bound to `window`, queues the first audio, starts the thread.
  bool Start(HWND window);
  // Returns once the thread has ended; the output is then silent and closed.
  void Stop();
  void Pause();
  void Resume();
  void SetVolume(int32_t percent) { volumeRequest_.store(percent); }
  void FadeOut(int32_t milliseconds) { fadeRequest_.store(milliseconds < 0 ? 0 : milliseconds); }
  void SetFilter(bool on) { filterRequest_.store(on ? 1 : 0); }
  // Channel 0..2 as heard now; lock-free, from any thread.
  uint8_t Level(int channel) const {
    return static_cast<uint8_t>(published_.load(std::memory_order_relaxed) >> (8 * channel));
  }
  const engine::TuneInfo& Tune() const { return player_->Info(); }
  void FillInfo(OsmeMusicInfo& info) const;  // the output's part of the record

 private:
  static DWORD WINAPI ThreadMain(void* self);
  void Run();
  void Serve();
  void TakeRequests();
  void RenderAhead();
  void Publish();
  int32_t ThreadCpuMs() const;

  std::unique_ptr<engine::Player> player_;
  bool debugInfo_;
  SoundOutput output_;
  StreamClock clock_;
  LevelRing levels_;
  OutputGain gain_;
  bool engineFailed_ = false;  // the runtime failed inside the engine: render silence
  HANDLE thread_ = nullptr;
  HANDLE wake_ = nullptr;  // set to end the thread
  std::atomic<bool> paused_{false};
  std::atomic<int32_t> volumeRequest_{-1};
  std::atomic<int32_t> fadeRequest_{-1};
  std::atomic<int32_t> filterRequest_{-1};
  // The levels at the play cursor, channel n in byte n: one word, so a reader never sees a mix of
  // two moments.
  std::atomic<uint32_t> published_{0};
  static_assert(std::atomic<uint32_t>::is_always_lock_free);
  // What FillInfo reports, written by the playback thread.
  std::atomic<int32_t> volume_{100};
  std::atomic<int32_t> filter_{1};
  std::atomic<int32_t> queued_{0};
  std::atomic<int32_t> minQueued_{0};
  std::atomic<uint32_t> playedFrames_{0};
  std::atomic<int32_t> underruns_{0};
  std::atomic<int32_t> wakeups_{0};
};

}  // namespace osme
