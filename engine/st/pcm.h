// Float samples to 16-bit PCM, rounded half away from zero and clamped to the 16-bit range, eight
// at a time where there are SSE2 registers: made one by one, the rounding's compares and the
// conversion cost nearly as much as all the filtering before them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

// Clamped, then rounded half away from zero.
inline int16_t Pcm(float v) {
  v = std::min(std::max(v, -32768.0f), 32767.0f);
  return static_cast<int16_t>(v + std::copysign(0.5f, v));
}

#if defined(__SSE2__)

namespace pcm_detail {

// Each lane as Pcm makes it: max(lowest, v) is v < lowest ? lowest : v, the sign goes onto
// 0.5, and the sums are in the 16-bit range, so the pack saturates nothing.
inline __m128i Round4(__m128 v) {
  v = _mm_max_ps(_mm_set1_ps(-32768.0f), v);
  v = _mm_min_ps(_mm_set1_ps(32767.0f), v);
  const __m128 half = _mm_or_ps(_mm_set1_ps(0.5f), _mm_and_ps(v, _mm_set1_ps(-0.0f)));
  return _mm_cvttps_epi32(_mm_add_ps(v, half));
}

inline void Round8(const float* in, int16_t* out) {
  const __m128i low = Round4(_mm_loadu_ps(in)), high = Round4(_mm_loadu_ps(in + 4));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packs_epi32(low, high));
}

}  // namespace pcm_detail

#endif

// Without SSE2 (the 32-bit build's x87) and for the last few, one at a time.
inline void ToPcm(const float* in, int16_t* out, size_t count) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 8 <= count; i += 8) pcm_detail::Round8(in + i, out + i);
#endif
  for (; i < count; ++i) out[i] = Pcm(in[i]);
}

}  // namespace engine
