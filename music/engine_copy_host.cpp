// The host's engine: a fresh engine::Player per start behind the DLL's export names, with no
// thread. Whoever drives the display advances it with AdvanceHostMusic, so runs are repeatable.
#include <cstring>
#include <memory>

#include "engine/dll/osme.h"
#include "engine/player/player.h"
#include "music/engine_copy.h"
#include "music/host_music.h"

namespace {

struct HostEngine {
  std::unique_ptr<engine::Player> player;  // null once stopped: the emulation state is gone
  bool paused = false;
};

HostEngine& Current() {
  static HostEngine engine;
  return engine;
}

int32_t OSME_CALL PlayMem(const void* data, int32_t length, int32_t subTune) {
  HostEngine& e = Current();
  e.player = std::make_unique<engine::Player>();
  e.player->SetOutputRate(44100);
  if (data == nullptr || length <= 0 ||
      e.player->Load(static_cast<const uint8_t*>(data), static_cast<size_t>(length), subTune) !=
          engine::kOk) {
    e.player.reset();
    return kOsmeNotATune;
  }
  return kOsmeOk;
}

int32_t OSME_CALL ChannelVU(int32_t channel) {
  const HostEngine& e = Current();
  return e.player != nullptr ? e.player->ChannelLevel(channel) : 0;
}

int32_t OSME_CALL Stop() {
  Current().player.reset();
  return kOsmeOk;
}

int32_t OSME_CALL Pause() {
  Current().paused = true;
  return kOsmeOk;
}

int32_t OSME_CALL Resume() {
  Current().paused = false;
  return kOsmeOk;
}

struct HostExport {
  const char* name;
  void* entry;
};
const HostExport kExports[] = {
    {"playOSMEMusicMem", reinterpret_cast<void*>(PlayMem)},
    {"getOSMEChannelVU", reinterpret_cast<void*>(ChannelVU)},
    {"stopOSMEMusic", reinterpret_cast<void*>(Stop)},
    {"pauseOSMEMusic", reinterpret_cast<void*>(Pause)},
    {"resumeOSMEMusic", reinterpret_cast<void*>(Resume)},
};

}  // namespace

void* MapEngineCopy() {
  Current() = HostEngine{};
  return &Current();
}

void* FindEngineEntry(void*, const char* name) {
  for (const HostExport& e : kExports) {
    if (std::strcmp(e.name, name) == 0) return e.entry;
  }
  return nullptr;
}

void AdvanceHostMusic(uint32_t sampleFrames) {
  HostEngine& e = Current();
  if (e.player == nullptr || e.paused) return;
  int16_t scratch[2 * 512];
  while (sampleFrames > 0) {
    const uint32_t frames = sampleFrames < 512 ? sampleFrames : 512;
    e.player->Render(scratch, frames);
    sampleFrames -= frames;
  }
}
