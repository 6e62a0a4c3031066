#include "engine/dll/sound_output.h"

#include <cstring>

namespace osme {
namespace {

constexpr uint32_t kFrameBytes = 4;

WAVEFORMATEX Format() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = kSampleRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = kFrameBytes;
  format.nAvgBytesPerSec = kSampleRate * kFrameBytes;
  return format;
}

// Without a primary format of our own the mixer may resample through 22 kHz.
void SetPrimaryFormat(LPDIRECTSOUND device, WAVEFORMATEX* format) {
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  LPDIRECTSOUNDBUFFER primary = nullptr;
  if (device->CreateSoundBuffer(&desc, &primary, nullptr) != DS_OK) return;
  primary->SetFormat(format);
  primary->Release();
}

}  // namespace

bool SoundOutput::Open(HWND window, uint32_t bufferFrames) {
  if (DirectSoundCreate(nullptr, &device_, nullptr) != DS_OK) {
    device_ = nullptr;
    return false;
  }
  WAVEFORMATEX format = Format();
  if (device_->SetCooperativeLevel(window, DSSCL_PRIORITY) == DS_OK) {
    SetPrimaryFormat(device_, &format);
  }
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;
  desc.dwBufferBytes = bufferFrames * kFrameBytes;
  desc.lpwfxFormat = &format;
  if (device_->CreateSoundBuffer(&desc, &buffer_, nullptr) != DS_OK) {
    buffer_ = nullptr;
    Close();
    return false;
  }
  bufferFrames_ = bufferFrames;
  return true;
}

void SoundOutput::Close() {
  if (buffer_ != nullptr) {
    buffer_->Stop();
    buffer_->Release();
    buffer_ = nullptr;
  }
  if (device_ != nullptr) {
    device_->Release();
    device_ = nullptr;
  }
}

void SoundOutput::Play() {
  buffer_->Play(0, 0, DSBPLAY_LOOPING);
}
void SoundOutput::Stop() {
  buffer_->Stop();
}

bool SoundOutput::PlayCursorFrame(uint32_t& frame) {
  DWORD play = 0;
  DWORD write = 0;
  if (buffer_->GetCurrentPosition(&play, &write) != DS_OK) return false;
  frame = static_cast<uint32_t>(play / kFrameBytes) % bufferFrames_;
  return true;
}

void SoundOutput::Write(uint32_t offsetFrame, const int16_t* stereo, uint32_t frames) {
  void* first = nullptr;
  void* second = nullptr;
  DWORD firstBytes = 0;
  DWORD secondBytes = 0;
  HRESULT locked = buffer_->Lock(offsetFrame * kFrameBytes, frames * kFrameBytes, &first,
                                 &firstBytes, &second, &secondBytes, 0);
  if (locked == DSERR_BUFFERLOST) {
    buffer_->Restore();
    locked = buffer_->Lock(offsetFrame * kFrameBytes, frames * kFrameBytes, &first, &firstBytes,
                           &second, &secondBytes, 0);
  }
  if (locked != DS_OK) return;
  std::memcpy(first, stereo, firstBytes);
  if (second != nullptr) {
    std::memcpy(second, reinterpret_cast<const uint8_t*>(stereo) + firstBytes, secondBytes);
  }
  buffer_->Unlock(first, firstBytes, second, secondBytes);
}

}  // namespace osme
