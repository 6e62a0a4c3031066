// Float samples to 16-bit PCM, rounded half away from zero and clamped to the 16-bit range, four
// at a time where there are vector registers: made one by one, the rounding's compares and the
// conversion cost as much as all the filtering before them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

#if defined(__SSE2__)

namespace pcm_detail {

// The same operations, lane by lane, as clamping each sample, adding 0.5 with its sign and
// truncating: vector and scalar float arithmetic round alike.
inline void Round4(const float* in, int16_t* out) {
  using Floats = float __attribute__((vector_size(16)));
  using Ints = int32_t __attribute__((vector_size(16)));
  using Shorts = int16_t __attribute__((vector_size(8)));
  const Floats lowest = {-32768.0f, -32768.0f, -32768.0f, -32768.0f};
  const Floats highest = {32767.0f, 32767.0f, 32767.0f, 32767.0f};
  const Floats half = {0.5f, 0.5f, 0.5f, 0.5f};
  Floats v;
  std::memcpy(&v, in, sizeof v);
  v = v < lowest ? lowest : v;
  v = v > highest ? highest : v;
  const Ints sign = __builtin_bit_cast(Ints, v) & int32_t(0x80000000u);
  v += __builtin_bit_cast(Floats, __builtin_bit_cast(Ints, half) | sign);
  const Shorts s = __builtin_convertvector(__builtin_convertvector(v, Ints), Shorts);
  std::memcpy(out, &s, sizeof s);
}

}  // namespace pcm_detail

inline void ToPcm(const float* in, int16_t* out, size_t count) {
  constexpr size_t kLanes = 4;
  size_t i = 0;
  for (; i + kLanes <= count; i += kLanes) pcm_detail::Round4(in + i, out + i);
  if (i == count) return;
  float rest[kLanes] = {};
  int16_t rounded[kLanes];
  std::memcpy(rest, in + i, (count - i) * sizeof(float));
  pcm_detail::Round4(rest, rounded);
  std::memcpy(out + i, rounded, (count - i) * sizeof(int16_t));
}

#else

// Without vector registers (the 32-bit build's x87) the lanes would be made one by one anyway,
// in more code than this.
inline void ToPcm(const float* in, int16_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const float v = std::min(std::max(in[i], -32768.0f), 32767.0f);
    out[i] = static_cast<int16_t>(v + std::copysign(0.5f, v));
  }
}

#endif

}  // namespace engine
