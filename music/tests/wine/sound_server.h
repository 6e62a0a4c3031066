// Whether DirectSound can open a device here: under Wine it needs a sound server.
#pragma once

#include <windows.h>

#include <dsound.h>

inline bool SoundServerPresent() {
  HMODULE dsound = LoadLibraryA("dsound.dll");
  if (dsound == nullptr) return false;
  using Create = HRESULT(WINAPI*)(LPCGUID, LPDIRECTSOUND*, LPUNKNOWN);
  auto create = reinterpret_cast<Create>(
      reinterpret_cast<void*>(GetProcAddress(dsound, "DirectSoundCreate")));
  LPDIRECTSOUND device = nullptr;
  const bool present = create != nullptr && create(nullptr, &device, nullptr) == DS_OK;
  if (device != nullptr) device->Release();
  FreeLibrary(dsound);
  return present;
}
