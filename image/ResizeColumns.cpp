// The column pass of the resize: changes the width of 24- or 32-bit rows, the same
// step for every row.
#include <cstring>
#include <new>

#include "image/ResizePasses.h"
#include "image/ResizeSimd.h"

namespace {

template <typename T>
std::unique_ptr<T[]> allocateArray(size_t count) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

// Writes one pixel of `channels` bytes from the low bytes of `bgrx`; unless
// it is the row's last pixel, four bytes go out and the next pixel
// overwrites what a 24-bit pixel does not own.
inline void storePixel(uint8_t* at, uint32_t bgrx, int channels, bool isLast) {
    std::memcpy(at, &bgrx, isLast ? size_t(channels) : 4);
}

}  // namespace

bool ColumnPass::init(int sourceWidth, int targetWidth, PixelKernel kernel, int channelCount) {
    isShrinking = axisShrinks(sourceWidth, targetWidth);
    channels = channelCount;
    const size_t size = static_cast<size_t>(sourceWidth);
    const size_t target = static_cast<size_t>(targetWidth);
    if (isShrinking) {
        if (!buildShrinkPlan(sourceWidth, targetWidth, shrinkPlan)) return false;
        isFast = shrinkPlan.isFast && kernel == PixelKernel::Best;
        if (!isFast) return true;
        // The last boundary falls before the last pixel (A < S), so the
        // running sums and the four-byte pixel loads stay inside the row.
        // A 24-bit pixel's fourth lane carries the next pixel's first byte,
        // which is never stored; a 32-bit pixel's carries its alpha.
        const size_t lastPixel = static_cast<size_t>(shrinkPlan.boundaries[target - 1].pixel);
        prefix = allocateArray<uint16_t>(4 * (lastPixel + 1));
        multipliers = allocateArray<uint16_t>(4 * target);
        if (!prefix || !multipliers) return false;
        for (size_t k = 0; k < target; ++k) {
            for (size_t lane = 0; lane < 4; ++lane) multipliers[4 * k + lane] = shrinkPlan.boundaries[k].partMultiplier;
        }
        return true;
    }
    if (!buildGrowPlan(sourceWidth, targetWidth, growPlan)) return false;
    isFast = growPlan.isFast && kernel == PixelKernel::Best;
    if (!isFast) return true;
    // The row, then at channels x (S + p) the blend of pixels p and p + 1,
    // then one byte for the four-byte copies of a 24-bit row's last pixel.
    const size_t lanes = size_t(channels) * size;
    blended = allocateArray<uint8_t>(2 * lanes + 1);
    blendWeights = allocateArray<int32_t>(lanes);
    cellOffsets = allocateArray<uint32_t>(target);
    if (!blended || !blendWeights || !cellOffsets) return false;
    const int32_t whole = sourceWidth;
    // A boundary without a blended cell weighs pixel p + 1 alone: harmless.
    for (size_t i = 0; i < lanes; ++i) blendWeights[i] = whole << 16;
    for (size_t k = 0; k < target; ++k) {
        const GrowCell& cell = growPlan.cells[k];
        const size_t pixel = static_cast<size_t>(cell.pixel);
        if (cell.weight == whole) {
            cellOffsets[k] = static_cast<uint32_t>(size_t(channels) * pixel);
            continue;
        }
        cellOffsets[k] = static_cast<uint32_t>(size_t(channels) * (size + pixel));
        const int32_t pair = (whole - cell.weight) << 16 | cell.weight;
        for (size_t c = 0; c < size_t(channels); ++c) blendWeights[size_t(channels) * (pixel + 1) + c] = pair;
    }
    return true;
}

void ColumnPass::run(const uint8_t* in, uint8_t* out) {
    if (isShrinking) {
        if (isFast) {
            shrinkFast(in, out);
        } else {
            shrinkScalar(in, out);
        }
    } else if (isFast) {
        growFast(in, out);
    } else {
        growScalar(in, out);
    }
}

// Cell k ends `into` units into pixel r: pixels up to r - 1 are summed whole,
// pixel r gives its part v x into / A and keeps the rest for cell k + 1; the
// weight g comes to S units for every cell.
void ColumnPass::shrinkScalar(const uint8_t* in, uint8_t* out) const {
    const int64_t units = shrinkPlan.units;
    const size_t step = size_t(channels);
    int64_t sums[4] = {0, 0, 0, 0};
    int64_t weight = 0;
    int32_t next = 0;
    for (int k = 0; k < shrinkPlan.targetSize; ++k, out += step) {
        const ShrinkBoundary& boundary = shrinkPlan.boundaries[k];
        for (; next < boundary.pixel; ++next, weight += units) {
            for (int c = 0; c < channels; ++c) sums[c] += in[step * size_t(next) + c];
        }
        weight += boundary.into;
        for (int c = 0; c < channels; ++c) {
            const int64_t v = in[step * size_t(boundary.pixel) + c];
            const int64_t part = v * boundary.into / units;
            out[c] = static_cast<uint8_t>((sums[c] + part) * units / weight);
            sums[c] = v - part;
        }
        weight = units - boundary.into;
        next = boundary.pixel + 1;
    }
}

// The same cells from running sums: with F(k) the sum of the row up to the
// end of cell k (the pixels before its boundary pixel and that pixel's
// part), cell k holds F(k) - F(k - 1). Sums run in 16 bits and may wrap: a
// cell's own sum is below 65536 (see ResizeGrid.cpp), so the difference of
// two wrapped sums is still exact.
void ColumnPass::shrinkFast(const uint8_t* in, uint8_t* out) {
#ifdef ZAVEL_RESIZE_SSE2
    const int target = shrinkPlan.targetSize;
    const int32_t lastPixel = shrinkPlan.boundaries[target - 1].pixel;
    const __m128i zero = _mm_setzero_si128();
    auto loadPixel = [&](int32_t x) {
        uint32_t bgrx;
        std::memcpy(&bgrx, in + size_t(channels) * size_t(x), 4);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bgrx)), zero);
    };
    __m128i running = zero;
    for (int32_t x = 0; x <= lastPixel; ++x) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(prefix.get() + 4 * size_t(x)), running);
        running = _mm_add_epi16(running, loadPixel(x));
    }
    auto cellEnd = [&](int k) {
        const int32_t pixel = shrinkPlan.boundaries[k].pixel;
        const __m128i before = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(prefix.get() + 4 * size_t(pixel)));
        const __m128i multiplier = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(multipliers.get() + 4 * size_t(k)));
        return _mm_add_epi16(before, _mm_mulhi_epu16(loadPixel(pixel), multiplier));
    };
    const __m128 scale = _mm_set1_ps(shrinkPlan.cellScale);
    __m128i previous = zero;
    for (int k = 0; k < target; k += 2) {
        const bool hasSecond = k + 1 < target;
        const __m128i first = cellEnd(k);
        const __m128i second = hasSecond ? cellEnd(k + 1) : first;
        const __m128i cells = _mm_unpacklo_epi64(_mm_sub_epi16(first, previous), _mm_sub_epi16(second, first));
        previous = second;
        const __m128i low = scaleLanes(_mm_unpacklo_epi16(cells, zero), scale);
        const __m128i high = scaleLanes(_mm_unpackhi_epi16(cells, zero), scale);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(low, high), zero);
        uint8_t* at = out + size_t(channels) * size_t(k);
        storePixel(at, static_cast<uint32_t>(_mm_cvtsi128_si32(bytes)), channels, k + 1 == target);
        if (hasSecond) {
            storePixel(at + channels, static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_epi64(bytes, 32))), channels,
                       k + 2 == target);
        }
    }
#else
    shrinkScalar(in, out);
#endif
}

void ColumnPass::growScalar(const uint8_t* in, uint8_t* out) const {
    const int64_t size = growPlan.sourceSize;
    const size_t step = size_t(channels);
    for (int k = 0; k < growPlan.targetSize; ++k, out += step) {
        const GrowCell& cell = growPlan.cells[k];
        const uint8_t* a = in + step * size_t(cell.pixel);
        if (cell.weight == size) {
            std::memcpy(out, a, step);
            continue;
        }
        for (int c = 0; c < channels; ++c) {
            const int64_t sum = cell.weight * int64_t(a[c]) + (size - cell.weight) * int64_t(a[c + step]);
            out[c] = static_cast<uint8_t>(sum / size);
        }
    }
}

// Every boundary's blend is computed once over the whole row, byte for byte
// with the weights of its boundary (the channels of a pixel are alike, alpha
// among them); the output is then copied together pixel by pixel from the
// row and the blends.
void ColumnPass::growFast(const uint8_t* in, uint8_t* out) {
    const size_t step = size_t(channels);
    const size_t lanes = step * static_cast<size_t>(growPlan.sourceSize);
    uint8_t* row = blended.get();
    std::memcpy(row, in, lanes);
    uint8_t* blends = row + lanes - step;  // the blend ending at byte i is blends[i]
    size_t i = step;
#ifdef ZAVEL_RESIZE_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128 scale = _mm_set1_ps(growPlan.inverseSize);
    auto weights = [&](size_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(blendWeights.get() + at));
    };
    for (; i + 16 <= lanes; i += 16) {
        const __m128i va = loadBytes(in + i - step);
        const __m128i vb = loadBytes(in + i);
        const __m128i low = _mm_unpacklo_epi8(va, vb);
        const __m128i high = _mm_unpackhi_epi8(va, vb);
        const __m128i q0 = scaleLanes(_mm_madd_epi16(_mm_unpacklo_epi8(low, zero), weights(i)), scale);
        const __m128i q1 = scaleLanes(_mm_madd_epi16(_mm_unpackhi_epi8(low, zero), weights(i + 4)), scale);
        const __m128i q2 = scaleLanes(_mm_madd_epi16(_mm_unpacklo_epi8(high, zero), weights(i + 8)), scale);
        const __m128i q3 = scaleLanes(_mm_madd_epi16(_mm_unpackhi_epi8(high, zero), weights(i + 12)), scale);
        storeBytes(blends + i, _mm_packus_epi16(_mm_packs_epi32(q0, q1), _mm_packs_epi32(q2, q3)));
    }
#endif
    const int64_t whole = growPlan.sourceSize;
    for (; i < lanes; ++i) {
        const int64_t weight = blendWeights[i] & 0xFFFF;
        blends[i] = static_cast<uint8_t>((weight * in[i - step] + (whole - weight) * in[i]) / whole);
    }
    const int target = growPlan.targetSize;
    for (int k = 0; k + 1 < target; ++k) std::memcpy(out + step * size_t(k), row + cellOffsets[k], 4);
    std::memcpy(out + step * size_t(target - 1), row + cellOffsets[target - 1], step);
}
