#include "slideshow/Dissolve.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ZAVEL_DISSOLVE_SSE2 1
#endif

int clampDissolveFramesLog2(int framesLog2) { return std::clamp(framesLog2, 0, kMaxDissolveFramesLog2); }

int dissolveFrameCount(int framesLog2) { return 1 << clampDissolveFramesLog2(framesLog2); }

namespace {

#ifdef ZAVEL_DISSOLVE_SSE2
// Eight 16-bit lanes of from + floor((to - from) * step / 2^s). With the
// difference doubled (it fits: at most 510) and the weight
// step * 2^(15 - s), the high half of the signed 32-bit product is exactly
// floor(2 (to - from) step 2^(15 - s) / 2^16), the shift the blend asks for.
// The weight fits 16 signed bits because step < 2^s here.
inline __m128i blendLanes(__m128i from, __m128i to, __m128i weight) {
    const __m128i difference = _mm_sub_epi16(to, from);
    return _mm_add_epi16(from, _mm_mulhi_epi16(_mm_add_epi16(difference, difference), weight));
}

size_t blendVector(const uint8_t* from, const uint8_t* to, uint8_t* out, size_t byteCount, int step, int framesLog2) {
    const __m128i weight = _mm_set1_epi16(static_cast<short>(step << (15 - framesLog2)));
    const __m128i zero = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 16 <= byteCount; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        const __m128i low = blendLanes(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), weight);
        const __m128i high = blendLanes(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), weight);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
    return i;
}
#endif

}  // namespace

void blendDissolveRow(const uint8_t* from, const uint8_t* to, uint8_t* out, size_t byteCount, int step,
                      int framesLog2) {
    const int s = clampDissolveFramesLog2(framesLog2);
    const int k = std::clamp(step, 0, 1 << s);
    // The end frames are the pictures themselves; copying them also keeps the
    // vector weight below 2^15.
    if (k == 0 || k == (1 << s)) {
        std::memmove(out, k == 0 ? from : to, byteCount);
        return;
    }
    size_t i = 0;
#ifdef ZAVEL_DISSOLVE_SSE2
    i = blendVector(from, to, out, byteCount, k, s);
#endif
    for (; i < byteCount; ++i) {
        // A negative product is shifted as its magnitude rounded up, which is
        // the floor the blend asks for without leaning on how a compiler
        // shifts negative values.
        const int product = (to[i] - from[i]) * k;
        const int quotient = product >= 0 ? product >> s : -((-product + (1 << s) - 1) >> s);
        out[i] = static_cast<uint8_t>(from[i] + quotient);
    }
}

bool blendDissolveFrame(const ImageData& from, const ImageData& to, int step, int framesLog2, ImageData& frame) {
    // Premultiplied pixels blend channel by channel like colours, alpha
    // included, so 32-bit pictures take the same path with four bytes.
    const int bitCount = imageBitCount(frame);
    for (const ImageData* image : {&from, &to, static_cast<const ImageData*>(&frame)}) {
        if (!hasPixels(*image) || imageBitCount(*image) != bitCount || (bitCount != 24 && bitCount != 32)) {
            return false;
        }
    }
    const int width = std::min({imageWidth(from), imageWidth(to), imageWidth(frame)});
    const int height = std::min({from.height, to.height, frame.height});
    const size_t rowBytes = size_t(bitCount / 8) * static_cast<size_t>(width);
    for (int y = 0; y < height; ++y) {
        blendDissolveRow(from.rows[y], to.rows[y], frame.rows[y], rowBytes, step, framesLog2);
    }
    return true;
}
