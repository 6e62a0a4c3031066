// The embedded blocks, in the order they lie in memory. Each is read-only for the whole run and is
// addressed by its first byte; pictures and the engine image carry their sizes in their headers.
// A tune's length is the distance to the block that follows it.
#pragma once

#include <cstdint>

extern "C" {
extern const uint8_t blockLogoImage[];      // 1: BMP 641 x 135, 8 bpp
extern const uint8_t blockMeterBarImage[];  // 2: BMP 3 x 62, 8 bpp
extern const uint8_t blockMessageLine1[];   // 3..11: BMP, 4 bpp
extern const uint8_t blockMessageLine2[];
extern const uint8_t blockMessageLine3[];
extern const uint8_t blockMessageLine4[];
extern const uint8_t blockMessageLine5[];
extern const uint8_t blockMessageLine6[];
extern const uint8_t blockMessageLine7[];
extern const uint8_t blockMessageLine8[];
extern const uint8_t blockMessageLine9[];
extern const uint8_t blockMainTune[];       // 12: SNDH, plain, 32,696 bytes
extern const uint8_t blockColumnMask[];     // 13: BMP 256 x 126, 1 bpp
extern const uint8_t blockRequesterTune[];  // 14: SNDH, ICE-packed, 20,728 bytes
extern const uint8_t blockGlyphSheet[];     // 15: BMP 160 x 96, 4 bpp
extern const uint8_t blockStripSpectrum[];  // 16..20: BMP 640 x 1, 24 bpp
extern const uint8_t blockStripPulses[];
extern const uint8_t blockStripGrey[];
extern const uint8_t blockStripYellow[];
extern const uint8_t blockStripBlue[];
extern const uint8_t blockEngineNames[];  // 21: eight zero-terminated names, 128 bytes
extern const uint8_t blockEngineImage[];  // 22: the engine DLL image (win32 build only)
}

// A tune's length: the distance from its first byte to the block that follows it.
inline int32_t BlockDistance(const uint8_t* from, const uint8_t* to) {
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from));
}
inline int32_t MainTuneLength() {
  return BlockDistance(blockMainTune, blockColumnMask);
}
inline int32_t RequesterTuneLength() {
  return BlockDistance(blockRequesterTune, blockGlyphSheet);
}

// Message-line images 1 to 9 by line number (index 0 unused).
inline const uint8_t* MessageLineImage(int line) {
  static const uint8_t* const images[10] = {nullptr,           blockMessageLine1, blockMessageLine2,
                                            blockMessageLine3, blockMessageLine4, blockMessageLine5,
                                            blockMessageLine6, blockMessageLine7, blockMessageLine8,
                                            blockMessageLine9};
  return images[line];
}
