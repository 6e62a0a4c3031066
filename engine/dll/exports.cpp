// The twelve exports and this copy's state: every mapped copy of the DLL has its own. Any thread
// may call any export at any time: the calls that start, stop or change the tune hold `guard`
// exclusively, the info record holds it shared, and the level reads hold nothing (the menu makes
// them every frame): a tune is deleted only once no level read can still be looking at it.
#include <windows.h>

#include <atomic>
#include <cstring>
#include <memory>

#include "engine/dll/attach.h"
#include "engine/dll/guarded_call.h"
#include "engine/dll/osme.h"
#include "engine/dll/playback.h"
#include "engine/dll/tune_file.h"

namespace {

HWND boundWindow = nullptr;
SRWLOCK guard = SRWLOCK_INIT;
std::atomic<osme::Playback*> playing{nullptr};
// Level reads between their look at `playing` and their end, counted per epoch: a stop moves to
// the next epoch and waits only for the reads counted in the one it left, so reads that keep
// coming cannot hold it up.
std::atomic<int32_t> levelReaders[2]{};
std::atomic<uint32_t> levelEpoch{0};
osme::Settings settings;
std::atomic<int32_t> lastResult{kOsmeOk};

// `guard` held for the life of the object, one way or the other.
template <void(WINAPI* Acquire)(PSRWLOCK), void(WINAPI* Release)(PSRWLOCK)>
class Hold {
 public:
  Hold() { Acquire(&guard); }
  ~Hold() { Release(&guard); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
};
using Exclusive = Hold<AcquireSRWLockExclusive, ReleaseSRWLockExclusive>;
using Shared = Hold<AcquireSRWLockShared, ReleaseSRWLockShared>;

int32_t Result(int32_t result) {
  lastResult.store(result);
  return result;
}

void Debug(const char* text) {
  if (settings.debugInfo) OutputDebugStringA(text);
}

// Under `guard`. A level read that may see the tune is counted in the epoch this stop leaves,
// from before its look at `playing`; one counted in the next epoch looks after `playing` was
// emptied. So once the old epoch's count has been zero none can still hold the tune.
void EndPlaying() {
  osme::Playback* ending = playing.exchange(nullptr);
  if (ending == nullptr) return;
  const uint32_t left = levelEpoch.fetch_add(1) & 1;
  while (levelReaders[left].load() != 0) SwitchToThread();
  delete ending;  // stops the thread and closes the output
}

// Counts a level read in the epoch that is still current once it is counted, so the next stop
// waits for it; a stop in between sends it round again.
std::atomic<int32_t>& CountLevelReader() {
  for (;;) {
    const uint32_t epoch = levelEpoch.load();
    std::atomic<int32_t>& readers = levelReaders[epoch & 1];
    readers.fetch_add(1);
    if (levelEpoch.load() == epoch) return readers;
    readers.fetch_sub(1);
  }
}

void CopyText(char* to, size_t size, const std::string& text) {
  const size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(to, text.data(), n);
  to[n] = '\0';
}

void FillTune(OsmeMusicInfo& info, const engine::TuneInfo& tune) {
  CopyText(info.title, sizeof info.title, tune.title);
  CopyText(info.composer, sizeof info.composer, tune.composer);
  CopyText(info.ripper, sizeof info.ripper, tune.ripper);
  CopyText(info.converter, sizeof info.converter, tune.converter);
  CopyText(info.year, sizeof info.year, tune.year);
  info.subTuneCount = tune.subTuneCount;
  info.defaultSubTune = tune.defaultSubTune;
  info.subTune = tune.subTune;
  info.replayTimer = tune.replayTimer;
  info.replayHz = tune.replayHz;
  info.seconds = tune.seconds;
  info.usesDmaSound = tune.usesDmaSound ? 1 : 0;
}

}  // namespace

void OsmeAttach() {
  boundWindow = GetForegroundWindow();
  if (boundWindow == nullptr) boundWindow = GetDesktopWindow();
}

void OsmeDetach() {
  Exclusive hold;
  EndPlaying();
}

namespace {

// What a start makes, owned outside its guarded call: when memory runs out inside, the
// abandoned frames hold none of it and it is freed as usual.
struct Making {
  std::unique_ptr<engine::Player> player;
  std::unique_ptr<osme::Playback> playback;
};

int32_t Start(Making& made, const void* data, int32_t length, int32_t subTune) {
  made.player = std::make_unique<engine::Player>();
  made.player->SetOutputRate(osme::kSampleRate);
  if (data == nullptr || length <= 0 ||
      made.player->Load(static_cast<const uint8_t*>(data), static_cast<size_t>(length), subTune) !=
          engine::kOk) {
    Debug("osme: not a tune\n");
    return kOsmeNotATune;
  }
  made.playback = std::make_unique<osme::Playback>(std::move(made.player), settings);
  if (!made.playback->Start(boundWindow)) {
    Debug("osme: no sound output\n");
    return kOsmeNoSoundOutput;
  }
  playing.store(made.playback.release());
  Debug("osme: playing\n");
  return kOsmeOk;
}

}  // namespace

// Memory running out while the tune is made ready: nothing plays, and the engine cannot play it.
int32_t OSME_CALL playOSMEMusicMem(const void* data, int32_t length, int32_t subTune) {
  Exclusive hold;
  EndPlaying();
  int32_t result = kOsmeNotATune;
  Making made;
  if (!osme::Guarded([&] { result = Start(made, data, length, subTune); })) {
    Debug("osme: out of memory\n");
  }
  return Result(result);
}

int32_t OSME_CALL playOSMEMusicFile(const char* fileName, int32_t subTune) {
  osme::TuneFile file(fileName);
  if (file.data() == nullptr) return Result(kOsmeNotATune);
  return playOSMEMusicMem(file.data(), file.size(), subTune);
}

int32_t OSME_CALL stopOSMEMusic() {
  Exclusive hold;
  EndPlaying();
  Debug("osme: stopped\n");
  return Result(kOsmeOk);
}

int32_t OSME_CALL pauseOSMEMusic() {
  Exclusive hold;
  if (osme::Playback* now = playing.load()) now->Pause();
  return Result(kOsmeOk);
}

int32_t OSME_CALL resumeOSMEMusic() {
  Exclusive hold;
  if (osme::Playback* now = playing.load()) now->Resume();
  return Result(kOsmeOk);
}

int32_t OSME_CALL getOSMEChannelVU(int32_t channel) {
  if (channel < 0) channel = 0;
  if (channel > 2) channel = 2;
  std::atomic<int32_t>& readers = CountLevelReader();
  const osme::Playback* now = playing.load();
  const int32_t level = now != nullptr ? now->Level(channel) : 0;
  readers.fetch_sub(1);
  return level;
}

int32_t OSME_CALL setOSMEVolume(int32_t percent) {
  Exclusive hold;
  settings.volume = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
  if (osme::Playback* now = playing.load()) now->SetVolume(settings.volume);
  return kOsmeOk;
}

int32_t OSME_CALL fadeOutOSMEVolume(int32_t milliseconds) {
  Exclusive hold;
  if (osme::Playback* now = playing.load()) now->FadeOut(milliseconds);
  return kOsmeOk;
}

int32_t OSME_CALL getOSMEMusicInfo(OsmeMusicInfo* info) {
  if (info == nullptr) return kOsmeNothingLoaded;
  Shared hold;
  std::memset(info, 0, sizeof *info);
  info->lastResult = lastResult.load();
  info->volume = settings.volume;
  info->qualityFilter = settings.filter;
  const osme::Playback* now = playing.load();
  if (now == nullptr) return kOsmeNothingLoaded;
  FillTune(*info, now->Tune());
  now->FillInfo(*info);
  return kOsmeOk;
}

int32_t OSME_CALL setQualityFilter(int32_t on) {
  Exclusive hold;
  settings.filter = on != 0 ? 1 : 0;
  if (osme::Playback* now = playing.load()) now->SetFilter(on != 0);
  return kOsmeOk;
}

int32_t OSME_CALL setDebugInfo(int32_t on) {
  Exclusive hold;
  settings.debugInfo = on != 0;
  return kOsmeOk;
}

int32_t OSME_CALL getProcResult() {
  return lastResult.load();
}
