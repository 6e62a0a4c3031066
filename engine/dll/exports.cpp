// The twelve exports and this copy's state: every mapped copy of the DLL has its own.
#include <windows.h>

#include <cstring>
#include <memory>

#include "engine/dll/attach.h"
#include "engine/dll/guarded_call.h"
#include "engine/dll/osme.h"
#include "engine/dll/playback.h"
#include "engine/dll/tune_file.h"

namespace {

HWND boundWindow = nullptr;
osme::Playback* playing = nullptr;
osme::Settings settings;
int32_t lastResult = kOsmeOk;

int32_t Result(int32_t result) {
  lastResult = result;
  return result;
}

void Debug(const char* text) {
  if (settings.debugInfo) OutputDebugStringA(text);
}

void EndPlaying() {
  delete playing;  // stops the thread and closes the output
  playing = nullptr;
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
  playing = started;
  Debug("osme: playing\n");
  return kOsmeOk;
}

}  // namespace

// Memory running out while the tune is made ready: nothing plays, and the engine cannot play it.
int32_t OSME_CALL playOSMEMusicMem(const void* data, int32_t length, int32_t subTune) {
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
  EndPlaying();
  Debug("osme: stopped\n");
  return Result(kOsmeOk);
}

int32_t OSME_CALL pauseOSMEMusic() {
  if (playing != nullptr) playing->Pause();
  return Result(kOsmeOk);
}

int32_t OSME_CALL resumeOSMEMusic() {
  if (playing != nullptr) playing->Resume();
  return Result(kOsmeOk);
}

int32_t OSME_CALL getOSMEChannelVU(int32_t channel) {
  if (channel < 0) channel = 0;
  if (channel > 2) channel = 2;
  return playing != nullptr ? playing->Level(channel) : 0;
}

int32_t OSME_CALL setOSMEVolume(int32_t percent) {
  settings.volume = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
  if (playing != nullptr) playing->SetVolume(settings.volume);
  return kOsmeOk;
}

int32_t OSME_CALL fadeOutOSMEVolume(int32_t milliseconds) {
  if (playing != nullptr) playing->FadeOut(milliseconds);
  return kOsmeOk;
}

int32_t OSME_CALL getOSMEMusicInfo(OsmeMusicInfo* info) {
  if (info == nullptr) return kOsmeNothingLoaded;
  std::memset(info, 0, sizeof *info);
  info->lastResult = lastResult;
  info->volume = settings.volume;
  info->qualityFilter = settings.filter;
  if (playing == nullptr) return kOsmeNothingLoaded;
  FillTune(*info, playing->Tune());
  playing->FillInfo(*info);
  return kOsmeOk;
}

int32_t OSME_CALL setQualityFilter(int32_t on) {
  settings.filter = on != 0 ? 1 : 0;
  if (playing != nullptr) playing->SetFilter(on != 0);
  return kOsmeOk;
}

int32_t OSME_CALL setDebugInfo(int32_t on) {
  settings.debugInfo = on != 0;
  return kOsmeOk;
}

int32_t OSME_CALL getProcResult() {
  return lastResult;
}
