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
std::atomic<int32_t> levelReaders{0};  // level reads between their look at `playing` and the end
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

// Under `guard`. A level read that saw the tune before it left `playing` is counted in
// levelReaders from before that look, so once the count has been zero none can still hold it.
void EndPlaying() {
  osme::Playback* ending = playing.exchange(nullptr);
  if (ending == nullptr) return;
  while (levelReaders.load() != 0) SwitchToThread();
  delete ending;  // stops the thread and closes the output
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

int32_t Start(const void* data, int32_t length, int32_t subTune) {
  auto player = std::make_unique<engine::Player>();
  player->SetOutputRate(osme::kSampleRate);
  if (data == nullptr || length <= 0 ||
      player->Load(static_cast<const uint8_t*>(data), static_cast<size_t>(length), subTune) !=
          engine::kOk) {
    Debug("osme: not a tune\n");
    return kOsmeNotATune;
  }
  auto* started = new osme::Playback(std::move(player), settings);
  if (!started->Start(boundWindow)) {
    delete started;
    Debug("osme: no sound output\n");
    return kOsmeNoSoundOutput;
  }
  playing.store(started);
  Debug("osme: playing\n");
  return kOsmeOk;
}

}  // namespace

// Memory running out while the tune is made ready: nothing plays, and the engine cannot play it.
int32_t OSME_CALL playOSMEMusicMem(const void* data, int32_t length, int32_t subTune) {
  Exclusive hold;
  EndPlaying();
  int32_t result = kOsmeNotATune;
  if (!osme::Guarded([&] { result = Start(data, length, subTune); })) {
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
  levelReaders.fetch_add(1);
  const osme::Playback* now = playing.load();
  const int32_t level = now != nullptr ? now->Level(channel) : 0;
  levelReaders.fetch_sub(1);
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
