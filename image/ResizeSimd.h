#pragma once
// Vector helpers shared by the row and column passes of the resize.
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ZAVEL_RESIZE_SSE2 1

// trunc(x * scale) in four 32-bit lanes. The plans choose scales for which
// this is the exact integer quotient (see ResizeGrid.cpp).
inline __m128i scaleLanes(__m128i x, __m128 scale) {
    return _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(x), scale));
}

// Sixteen unsigned 16-bit sums, scaled and packed to bytes in order.
inline __m128i scaleSums16(__m128i low, __m128i high, __m128 scale) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = scaleLanes(_mm_unpacklo_epi16(low, zero), scale);
    const __m128i b = scaleLanes(_mm_unpackhi_epi16(low, zero), scale);
    const __m128i c = scaleLanes(_mm_unpacklo_epi16(high, zero), scale);
    const __m128i d = scaleLanes(_mm_unpackhi_epi16(high, zero), scale);
    return _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
}

inline __m128i loadBytes(const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
inline void storeBytes(uint8_t* at, __m128i value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), value); }

#endif
