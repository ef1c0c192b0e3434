#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "transparency/Mask.h"
#include "transparency/MaskRows.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ZAVEL_MASK_SSE2 1
#endif

// In the four clean-up passes no pixel's change can alter the outcome of a
// later test in the same pass: a speck's neighbours are background, so their
// own test fails anyway (and likewise for pinholes), and a diagonal pattern
// reads only pixels whose own turn comes later. So each pass may work on
// sixteen pixels at once, and a pass may run on a row as soon as the pass
// before it has finished the row below.

namespace {

#ifdef ZAVEL_MASK_SSE2
inline __m128i load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store16(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// The left neighbours of 16 pixels: the last of the 16 before, then the first
// 15. Loading them from memory would straddle the store just made, which the
// processor cannot forward. Only byte 15 of `before` is used.
inline __m128i leftNeighbours(__m128i pixels, __m128i before) {
    return _mm_or_si128(_mm_slli_si128(pixels, 1), _mm_srli_si128(before, 15));
}
#endif

// Cutting the bridge at (x, y) can leave the block above-left of it as
// 0 1 / 1 0, which the gap pass has already passed. Two background pixels
// touching only at a corner would join a hole to the background outside it,
// because outlines of both values are followed across corners. So close that
// gap at once; closing it can form a bridge one step further up-left, and so
// on along the diagonal, each repair the one its pass would have made.
void repairUpLeft(ImageData& mask, int x, int y) {
    uint8_t cornerValue = 0;  // the value of the pixel just changed
    while (x > 0 && y > 0) {
        const auto other = static_cast<uint8_t>(1 - cornerValue);
        uint8_t& p = mask.rows[y - 1][x - 1];
        if (p != cornerValue || mask.rows[y - 1][x] != other || mask.rows[y][x - 1] != other) return;
        p = other;
        cornerValue = other;
        --x;
        --y;
    }
}

}  // namespace

void thinRow(const ImageData& mask, int y, uint8_t* out) {
    const int width = imageWidth(mask);
    const uint8_t* up = mask.rows[y - 1];
    const uint8_t* row = mask.rows[y];
    const uint8_t* down = mask.rows[y + 1];
    int x = 1;
#ifdef ZAVEL_MASK_SSE2
    const __m128i zero = _mm_setzero_si128();
    for (; x + 17 <= width; x += 16) {
        const __m128i p = load16(row + x);
        const __m128i anyZero = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(p, zero), _mm_cmpeq_epi8(load16(up + x), zero)),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(load16(down + x), zero), _mm_cmpeq_epi8(load16(row + x - 1), zero)),
                         _mm_cmpeq_epi8(load16(row + x + 1), zero)));
        store16(out + x, _mm_andnot_si128(anyZero, p));
    }
#endif
    for (; x < width - 1; ++x) {
        const bool erode = row[x] == 0 || up[x] == 0 || down[x] == 0 || row[x - 1] == 0 || row[x + 1] == 0;
        out[x] = erode ? 0 : row[x];
    }
}

void removeSpecksRow(ImageData& mask, int y) {
    const int width = imageWidth(mask);
    const uint8_t* up = mask.rows[y - 1];
    uint8_t* row = mask.rows[y];
    const uint8_t* down = mask.rows[y + 1];
    int x = 1;
#ifdef ZAVEL_MASK_SSE2
    const __m128i zero = _mm_setzero_si128();
    __m128i before = _mm_slli_si128(_mm_cvtsi32_si128(row[0]), 15);  // byte 15: pixel 0
    for (; x + 17 <= width; x += 16) {
        const __m128i p = load16(row + x);
        const __m128i around = _mm_or_si128(_mm_or_si128(load16(up + x), load16(down + x)),
                                            _mm_or_si128(leftNeighbours(p, before), load16(row + x + 1)));
        before = p;
        store16(row + x, _mm_andnot_si128(_mm_cmpeq_epi8(around, zero), p));
    }
#endif
    for (; x < width - 1; ++x) {
        if (up[x] == 0 && row[x - 1] == 0 && row[x + 1] == 0 && down[x] == 0) row[x] = 0;
    }
}

void fillPinholesRow(ImageData& mask, int y) {
    const int width = imageWidth(mask);
    const uint8_t* up = mask.rows[y - 1];
    uint8_t* row = mask.rows[y];
    const uint8_t* down = mask.rows[y + 1];
    int x = 1;
#ifdef ZAVEL_MASK_SSE2
    const __m128i one = _mm_set1_epi8(1);
    __m128i before = _mm_slli_si128(_mm_cvtsi32_si128(row[0]), 15);
    for (; x + 17 <= width; x += 16) {
        const __m128i p = load16(row + x);
        const __m128i closed = _mm_and_si128(
            _mm_and_si128(_mm_cmpeq_epi8(load16(up + x), one), _mm_cmpeq_epi8(load16(down + x), one)),
            _mm_and_si128(_mm_cmpeq_epi8(leftNeighbours(p, before), one), _mm_cmpeq_epi8(load16(row + x + 1), one)));
        before = p;
        store16(row + x, _mm_or_si128(_mm_and_si128(closed, one), _mm_andnot_si128(closed, p)));
    }
#endif
    for (; x < width - 1; ++x) {
        if (up[x] == 1 && row[x - 1] == 1 && row[x + 1] == 1 && down[x] == 1) row[x] = 1;
    }
}

void closeDiagonalGapsRow(ImageData& mask, int y) {
    const int width = imageWidth(mask);
    uint8_t* row = mask.rows[y];
    const uint8_t* down = mask.rows[y + 1];
    int x = 0;
#ifdef ZAVEL_MASK_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi8(1);
    for (; x + 17 <= width; x += 16) {
        const __m128i p = load16(row + x);
        const __m128i gap = _mm_and_si128(
            _mm_and_si128(_mm_cmpeq_epi8(p, zero), _mm_cmpeq_epi8(load16(row + x + 1), one)),
            _mm_and_si128(_mm_cmpeq_epi8(load16(down + x), one), _mm_cmpeq_epi8(load16(down + x + 1), zero)));
        store16(row + x, _mm_or_si128(p, _mm_and_si128(gap, one)));
    }
#endif
    for (; x < width - 1; ++x) {
        if (row[x] == 0 && row[x + 1] == 1 && down[x] == 1 && down[x + 1] == 0) row[x] = 1;
    }
}

void cutDiagonalBridgesRow(ImageData& mask, int y) {
    const int width = imageWidth(mask);
    uint8_t* row = mask.rows[y];
    const uint8_t* down = mask.rows[y + 1];
    int x = 0;
#ifdef ZAVEL_MASK_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi8(1);
    for (; x + 17 <= width; x += 16) {
        const __m128i p = load16(row + x);
        const __m128i bridge = _mm_and_si128(
            _mm_and_si128(_mm_cmpeq_epi8(p, one), _mm_cmpeq_epi8(load16(row + x + 1), zero)),
            _mm_and_si128(_mm_cmpeq_epi8(load16(down + x), zero), _mm_cmpeq_epi8(load16(down + x + 1), one)));
        unsigned cuts = static_cast<unsigned>(_mm_movemask_epi8(bridge));
        if (!cuts) continue;
        store16(row + x, _mm_andnot_si128(bridge, p));
        // The repairs touch only rows above, which no test of this row reads.
        for (int i = 0; cuts; ++i, cuts >>= 1) {
            if (cuts & 1) repairUpLeft(mask, x + i, y);
        }
    }
#endif
    for (; x < width - 1; ++x) {
        if (row[x] == 1 && row[x + 1] == 0 && down[x] == 0 && down[x + 1] == 1) {
            row[x] = 0;
            repairUpLeft(mask, x, y);
        }
    }
}

bool thinPass(ImageData& mask) {
    const int width = imageWidth(mask);
    const int height = mask.height;
    if (height < 4) return true;
    // Two row buffers hold computed rows until the rows they read are done.
    // Their first and last bytes stay 0: the side columns become background.
    std::unique_ptr<uint8_t[]> storage(new (std::nothrow) uint8_t[2 * static_cast<size_t>(width)]());
    if (!storage) return false;
    uint8_t* previous = storage.get();  // the top row's new value: all 0
    uint8_t* current = previous + width;
    for (int y = 1; y <= height - 3; ++y) {
        thinRow(mask, y, current);
        std::memcpy(mask.rows[y - 1], previous, static_cast<size_t>(width));
        std::swap(previous, current);
    }
    std::memcpy(mask.rows[height - 3], previous, static_cast<size_t>(width));
    return true;
}

void removeSpecks(ImageData& mask) {
    for (int y = 1; y < mask.height - 1; ++y) removeSpecksRow(mask, y);
}

void fillPinholes(ImageData& mask) {
    for (int y = 1; y < mask.height - 1; ++y) fillPinholesRow(mask, y);
}

void closeDiagonalGaps(ImageData& mask) {
    for (int y = 0; y < mask.height - 1; ++y) closeDiagonalGapsRow(mask, y);
}

void cutDiagonalBridges(ImageData& mask) {
    for (int y = 0; y < mask.height - 1; ++y) cutDiagonalBridgesRow(mask, y);
}
