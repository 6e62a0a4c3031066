#include "engine/dll/playback.h"

#include <algorithm>

#include "engine/dll/guarded_call.h"

namespace osme {
namespace {

constexpr uint32_t kBufferFrames = 16384;  // 371 ms: the cursor is read far more often than that
constexpr uint32_t kLeadFrames = 2646;     // 60 ms queued ahead of the play cursor
constexpr uint32_t kSliceFrames = 256;     // levels are stamped this finely
constexpr DWORD kWakeMs = 5;

}  // namespace

Playback::Playback(std::unique_ptr<engine::Player> player, const Settings& settings)
    : player_(std::move(player)),
      debugInfo_(settings.debugInfo),
      clock_(kBufferFrames, kLeadFrames) {
  gain_.SetVolume(settings.volume);
  volume_.store(gain_.percent());
  minQueued_.store(kLeadFrames);
  player_->SetOutputFilter(settings.filter != 0);
  filter_.store(settings.filter != 0);
}

Playback::~Playback() {
  Stop();
}

bool Playback::Start(HWND window) {
  if (!output_.Open(window, kBufferFrames)) return false;
  RenderAhead();
  wake_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  thread_ = CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
  if (wake_ == nullptr || thread_ == nullptr) {
    Stop();
    return false;
  }
  SetThreadPriority(thread_, THREAD_PRIORITY_HIGHEST);
  output_.Play();
  return true;
}

void Playback::Stop() {
  if (thread_ != nullptr) {
    SetEvent(wake_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  if (wake_ != nullptr) {
    CloseHandle(wake_);
    wake_ = nullptr;
  }
  output_.Close();
  published_.store(0);
}

void Playback::Pause() {
  paused_.store(true);
  output_.Stop();
}

void Playback::Resume() {
  paused_.store(false);
  output_.Play();
}

DWORD WINAPI Playback::ThreadMain(void* self) {
  static_cast<Playback*>(self)->Run();
  return 0;
}

void Playback::Run() {
  while (WaitForSingleObject(wake_, kWakeMs) == WAIT_TIMEOUT) Serve();
}

void Playback::Serve() {
  wakeups_.fetch_add(1, std::memory_order_relaxed);
  uint32_t cursor = 0;
  if (!output_.PlayCursorFrame(cursor)) return;
  clock_.NotePlayCursor(cursor);
  Publish();
  if (paused_.load()) return;
  TakeRequests();
  const int32_t queued =
      static_cast<int32_t>(clock_.played() > clock_.written() ? 0 : clock_.queued());
  queued_.store(queued, std::memory_order_relaxed);
  minQueued_.store(std::min(minQueued_.load(std::memory_order_relaxed), queued),
                   std::memory_order_relaxed);
  RenderAhead();
  const auto underruns = static_cast<int32_t>(clock_.underruns());
  if (debugInfo_ && underruns != underruns_.load()) OutputDebugStringA("osme: underrun\n");
  underruns_.store(underruns, std::memory_order_relaxed);
}

void Playback::TakeRequests() {
  const int32_t volume = volumeRequest_.exchange(-1);
  if (volume >= 0) gain_.SetVolume(volume);
  const int32_t fade = fadeRequest_.exchange(-1);
  if (fade >= 0) gain_.FadeOut(static_cast<uint32_t>(int64_t{fade} * kSampleRate / 1000));
  const int32_t filter = filterRequest_.exchange(-1);
  if (filter >= 0) {
    player_->SetOutputFilter(filter != 0);
    filter_.store(filter);
  }
}

void Playback::RenderAhead() {
  int16_t slice[2 * kSliceFrames];
  for (uint32_t due = clock_.FramesToWrite(); due > 0;) {
    const uint32_t frames = std::min(due, kSliceFrames);
    // Memory running out mid-render leaves the engine half-way: it is silent from then on.
    if (engineFailed_ || !Guarded([&] { player_->Render(slice, frames); })) {
      engineFailed_ = true;
      std::fill(slice, slice + 2 * frames, int16_t{0});
    }
    gain_.Apply(slice, frames);
    output_.Write(clock_.writeOffset(), slice, frames);
    clock_.NoteWritten(frames);
    due -= frames;
    const auto level = [&](int v) { return engineFailed_ ? uint8_t{0} : player_->ChannelLevel(v); };
    levels_.Push(clock_.written(), {level(0), level(1), level(2)});
  }
  volume_.store(gain_.percent(), std::memory_order_relaxed);
}

void Playback::Publish() {
  playedFrames_.store(static_cast<uint32_t>(clock_.played()), std::memory_order_relaxed);
  Levels now{};
  if (!levels_.At(clock_.played(), now)) return;
  published_.store(uint32_t{now[0]} | uint32_t{now[1]} << 8 | uint32_t{now[2]} << 16,
                   std::memory_order_relaxed);
}

int32_t Playback::ThreadCpuMs() const {
  FILETIME created, ended, kernel, user;
  if (thread_ == nullptr || !GetThreadTimes(thread_, &created, &ended, &kernel, &user)) return 0;
  const auto ticks = [](const FILETIME& t) {
    return uint64_t{t.dwHighDateTime} << 32 | t.dwLowDateTime;
  };
  return static_cast<int32_t>((ticks(kernel) + ticks(user)) / 10000);
}

void Playback::FillInfo(OsmeMusicInfo& info) const {
  info.state = paused_.load() ? 2 : 1;
  info.volume = volume_.load();
  info.qualityFilter = filter_.load();
  info.sampleRate = kSampleRate;
  info.bufferFrames = kBufferFrames;
  info.leadFrames = kLeadFrames;
  info.queuedFrames = queued_.load();
  info.minQueuedFrames = minQueued_.load();
  info.playedFrames = static_cast<int32_t>(playedFrames_.load());
  info.underruns = underruns_.load();
  info.threadCpuMs = ThreadCpuMs();
  info.wakeups = wakeups_.load();
}

}  // namespace osme
