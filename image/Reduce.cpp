#include "image/Reduce.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "image/PaletteRows.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#include <tmmintrin.h>
#if defined(_MSC_VER)
#include <intrin.h>
#endif
#define ZAVEL_REDUCE_SSE2 1
#endif

namespace {

// The largest box area whose sums divide by multiplication (see BoxDivider).
constexpr uint64_t kMaxMultipliedArea = 4104;

// Truncating division of a box's channel sum by the box area. With
// m = ceil(2^32 / d) and e = m * d - 2^32 < d, the product x * m / 2^32 is
// x / d + x * e / (d * 2^32). A sum is at most 255 * d, so when
// 255 * d * d <= 2^32 the second term stays below 1 / d, too little to carry
// x / d past the next integer, and the shifted product is the quotient.
class BoxDivider {
public:
    explicit BoxDivider(uint64_t boxArea)
        : area(boxArea),
          multiplier(boxArea <= kMaxMultipliedArea ? ((uint64_t(1) << 32) + boxArea - 1) / boxArea : 0) {}
    uint8_t operator()(uint64_t sum) const {
        return static_cast<uint8_t>(multiplier ? (sum * multiplier) >> 32 : sum / area);
    }

private:
    uint64_t area;
    uint64_t multiplier;  // 0 when the box is too large to divide by multiplication
};

// Hands out source rows as blue, green, red (and alpha) bytes over the
// columns a reduction uses. A 24- or 32-bit row is the source row itself; an
// 8-bit row is read through the colour table into one of two working rows,
// so that two rows can be held at once.
class BgrRows {
public:
    bool init(const ImageData& image, int usedWidth) {
        source = &image;
        width = static_cast<size_t>(usedWidth);
        isIndexed = imageBitCount(image) == 8;
        if (!isIndexed) return true;
        palette = packPalette(image);
        for (auto& slot : expanded) {
            slot.reset(new (std::nothrow) uint8_t[3 * width]);
            if (!slot) return false;
        }
        return true;
    }

    const uint8_t* row(int y, int slot = 0) {
        const uint8_t* indices = source->rows[y];
        if (!isIndexed) return indices;
        uint8_t* out = expanded[slot].get();
        expandIndexedRow(palette, indices, width, out);
        return out;
    }

private:
    const ImageData* source = nullptr;
    size_t width = 0;
    bool isIndexed = false;
    PackedPalette palette;
    std::unique_ptr<uint8_t[]> expanded[2];
};

// Bytes per pixel of the reduction's rows: a 32-bit image keeps its alpha,
// averaged as its colours are (premultiplied colours average correctly).
int channelCount(const ImageData& source) { return imageBitCount(source) == 32 ? 4 : 3; }

template <typename Sum>
bool reduceScalar(BgrRows& rows, const ReductionPlan& plan, int channels, ImageData& destination) {
    const size_t lanes = size_t(channels) * size_t(plan.width) * size_t(plan.boxWidth);
    std::unique_ptr<Sum[]> sums(new (std::nothrow) Sum[lanes]);
    if (!sums) return false;
    const BoxDivider divide(uint64_t(plan.boxWidth) * uint64_t(plan.boxHeight));
    for (int i = 0; i < plan.height; ++i) {
        std::fill(sums.get(), sums.get() + lanes, Sum(0));
        for (int k = 0; k < plan.boxHeight; ++k) {
            const uint8_t* row = rows.row(i * plan.boxHeight + k);
            for (size_t x = 0; x < lanes; ++x) sums[x] += row[x];
        }
        const Sum* column = sums.get();
        uint8_t* out = destination.rows[i];
        for (int j = 0; j < plan.width; ++j, out += channels) {
            Sum total[4] = {};
            for (int k = 0; k < plan.boxWidth; ++k, column += channels) {
                for (int c = 0; c < channels; ++c) total[c] += column[c];
            }
            for (int c = 0; c < channels; ++c) out[c] = divide(total[c]);
        }
    }
    return true;
}

#ifdef ZAVEL_REDUCE_SSE2

// The tallest box whose column sums fit 16 bits.
constexpr int kMaxSixteenBitBoxHeight = 65535 / 255;

// Column sums of one or two rows, written over or added to `sums`.
template <bool isFirst, bool isPair>
void addRows(uint16_t* sums, const uint8_t* a, const uint8_t* b, size_t lanes) {
    const __m128i zero = _mm_setzero_si128();
    size_t x = 0;
    for (; x + 16 <= lanes; x += 16) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        __m128i low = _mm_unpacklo_epi8(va, zero);
        __m128i high = _mm_unpackhi_epi8(va, zero);
        if (isPair) {
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
            low = _mm_add_epi16(low, _mm_unpacklo_epi8(vb, zero));
            high = _mm_add_epi16(high, _mm_unpackhi_epi8(vb, zero));
        }
        __m128i* out = reinterpret_cast<__m128i*>(sums + x);
        if (!isFirst) {
            low = _mm_add_epi16(low, _mm_loadu_si128(out));
            high = _mm_add_epi16(high, _mm_loadu_si128(out + 1));
        }
        _mm_storeu_si128(out, low);
        _mm_storeu_si128(out + 1, high);
    }
    for (; x < lanes; ++x) {
        const unsigned sum = (isFirst ? 0u : sums[x]) + a[x] + (isPair ? b[x] : 0u);
        sums[x] = static_cast<uint16_t>(sum);
    }
}

void sumBoxRows(uint16_t* sums, BgrRows& rows, int firstRow, int count, size_t lanes) {
    int k = 0;
    if (count >= 2) {
        addRows<true, true>(sums, rows.row(firstRow, 0), rows.row(firstRow + 1, 1), lanes);
        k = 2;
    } else {
        addRows<true, false>(sums, rows.row(firstRow), nullptr, lanes);
        k = 1;
    }
    for (; k + 1 < count; k += 2) {
        addRows<false, true>(sums, rows.row(firstRow + k, 0), rows.row(firstRow + k + 1, 1), lanes);
    }
    if (k < count) addRows<false, false>(sums, rows.row(firstRow + k), nullptr, lanes);
}

#if defined(__GNUC__) || defined(__clang__)
#define ZAVEL_TARGET_SSSE3 __attribute__((target("ssse3")))
#else
#define ZAVEL_TARGET_SSSE3
#endif

bool cpuHasSsse3() {
#if defined(_MSC_VER)
    int info[4];
    __cpuid(info, 1);
    return (info[2] & (1 << 9)) != 0;
#else
    return __builtin_cpu_supports("ssse3");
#endif
}

// Output pixels from 2 x 2 boxes, both source rows at once. Each 16-byte load
// holds four pixels (12 bytes); a byte shuffle puts each channel next to the
// same channel of the neighbouring pixel, and a multiply-add of those byte
// pairs gives the horizontal sums. Four output pixels per step; the loads
// reach 3 bytes past the pixels of the step, hence the one step of margin.
ZAVEL_TARGET_SSSE3 void reduceByTwoSsse3(const uint8_t* a, const uint8_t* b, uint8_t* out, int width) {
    const __m128i pairUp = _mm_setr_epi8(0, 3, 1, 4, 2, 5, 6, 9, 7, 10, 8, 11, -1, -1, -1, -1);
    const __m128i gather = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, -1, -1, -1, -1);
    const __m128i ones = _mm_set1_epi8(1);
    int j = 0;
    for (; j + 5 <= width; j += 4, a += 24, b += 24, out += 12) {
        __m128i quarters[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 12 * half));
            const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 12 * half));
            const __m128i sums = _mm_add_epi16(_mm_maddubs_epi16(_mm_shuffle_epi8(va, pairUp), ones),
                                               _mm_maddubs_epi16(_mm_shuffle_epi8(vb, pairUp), ones));
            quarters[half] = _mm_srli_epi16(sums, 2);
        }
        const __m128i packed = _mm_shuffle_epi8(_mm_packus_epi16(quarters[0], quarters[1]), gather);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
        const uint32_t last = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(packed, 8)));
        std::memcpy(out + 8, &last, 4);
    }
    for (; j < width; ++j, a += 6, b += 6, out += 3) {
        for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((a[c] + a[c + 3] + b[c] + b[c + 3]) / 4);
    }
}

// Output pixels from 2 x 2 boxes of 32-bit pixels, both source rows at
// once: four pixels a load, widened to 16 bits, the two rows added, then each
// pixel added to its neighbour by adding the upper half of the register to
// the lower. Four output pixels per step, from exactly the eight source
// pixels of the step.
void reduceByTwo32Sse2(const uint8_t* a, const uint8_t* b, uint8_t* out, int width) {
    const __m128i zero = _mm_setzero_si128();
    auto twoPixels = [&](const uint8_t* top, const uint8_t* bottom) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom));
        const __m128i low = _mm_add_epi16(_mm_unpacklo_epi8(va, zero), _mm_unpacklo_epi8(vb, zero));
        const __m128i high = _mm_add_epi16(_mm_unpackhi_epi8(va, zero), _mm_unpackhi_epi8(vb, zero));
        const __m128i sums = _mm_unpacklo_epi64(_mm_add_epi16(low, _mm_srli_si128(low, 8)),
                                                _mm_add_epi16(high, _mm_srli_si128(high, 8)));
        return _mm_srli_epi16(sums, 2);
    };
    int j = 0;
    for (; j + 4 <= width; j += 4, a += 32, b += 32, out += 16) {
        const __m128i packed = _mm_packus_epi16(twoPixels(a, b), twoPixels(a + 16, b + 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), packed);
    }
    for (; j < width; ++j, a += 8, b += 8, out += 4) {
        for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>((a[c] + a[c + 4] + b[c] + b[c + 4]) / 4);
    }
}

template <int channels>
void addColumns(const uint16_t* sums, uint8_t* out, int width, int boxWidth, const BoxDivider& divide) {
    for (int j = 0; j < width; ++j, out += channels) {
        uint32_t total[channels] = {};
        for (int k = 0; k < boxWidth; ++k, sums += channels) {
            for (int c = 0; c < channels; ++c) total[c] += sums[c];
        }
        for (int c = 0; c < channels; ++c) out[c] = divide(total[c]);
    }
}

bool reduceSse2(BgrRows& rows, const ReductionPlan& plan, int channels, ImageData& destination) {
    static const bool hasSsse3 = cpuHasSsse3();
    if (hasSsse3 && channels == 3 && plan.boxWidth == 2 && plan.boxHeight == 2) {
        for (int i = 0; i < plan.height; ++i) {
            reduceByTwoSsse3(rows.row(2 * i, 0), rows.row(2 * i + 1, 1), destination.rows[i], plan.width);
        }
        return true;
    }
    if (channels == 4 && plan.boxWidth == 2 && plan.boxHeight == 2) {
        for (int i = 0; i < plan.height; ++i) {
            reduceByTwo32Sse2(rows.row(2 * i, 0), rows.row(2 * i + 1, 1), destination.rows[i], plan.width);
        }
        return true;
    }
    const size_t lanes = size_t(channels) * size_t(plan.width) * size_t(plan.boxWidth);
    std::unique_ptr<uint16_t[]> sums(new (std::nothrow) uint16_t[lanes + 8]());
    if (!sums) return false;
    const BoxDivider divide(uint64_t(plan.boxWidth) * uint64_t(plan.boxHeight));
    for (int i = 0; i < plan.height; ++i) {
        sumBoxRows(sums.get(), rows, i * plan.boxHeight, plan.boxHeight, lanes);
        if (channels == 4) {
            addColumns<4>(sums.get(), destination.rows[i], plan.width, plan.boxWidth, divide);
        } else {
            addColumns<3>(sums.get(), destination.rows[i], plan.width, plan.boxWidth, divide);
        }
    }
    return true;
}

#endif

int reduceImage(const ImageData& source, int bitCount, int factor, ImageData& destination) {
    ReductionPlan plan;
    if (imageBitCount(source) != bitCount || !planReduction(source, factor, plan)) return -1;
    resetImageData(destination);
    if (!allocatePixels(destination, plan.width, plan.height, 8 * channelCount(source)) ||
        !reducePixels(source, plan, destination)) {
        resetImageData(destination);
        return -1;
    }
    destination.reductionFactor = static_cast<uint8_t>(std::min(factor, 255));
    return 0;
}

}  // namespace

bool planReduction(const ImageData& source, int factor, ReductionPlan& plan) {
    const int bitCount = imageBitCount(source);
    if ((bitCount != 8 && bitCount != 24 && bitCount != 32) || !hasPixels(source) || factor < 1) return false;
    // A factor wider or taller than the image would leave no pixels on that
    // side: the box then spans the whole side, which stays one pixel long.
    plan.boxWidth = std::min(factor, imageWidth(source));
    plan.boxHeight = std::min(factor, source.height);
    plan.width = imageWidth(source) / plan.boxWidth;
    plan.height = source.height / plan.boxHeight;
    return true;
}

bool reducePixels(const ImageData& source, const ReductionPlan& plan, ImageData& destination,
                  PixelKernel kernel) {
    BgrRows rows;
    if (!rows.init(source, plan.width * plan.boxWidth)) return false;
    const uint64_t largestSum = 255 * uint64_t(plan.boxWidth) * uint64_t(plan.boxHeight);
#ifdef ZAVEL_REDUCE_SSE2
    if (kernel == PixelKernel::Best && plan.boxHeight <= kMaxSixteenBitBoxHeight &&
        largestSum <= std::numeric_limits<uint32_t>::max()) {
        return reduceSse2(rows, plan, channelCount(source), destination);
    }
#else
    (void)kernel;
#endif
    if (largestSum <= std::numeric_limits<uint32_t>::max()) {
        return reduceScalar<uint32_t>(rows, plan, channelCount(source), destination);
    }
    return reduceScalar<uint64_t>(rows, plan, channelCount(source), destination);
}

int reduceImage8(const ImageData& source, int factor, ImageData& destination) {
    return reduceImage(source, 8, factor, destination);
}

int reduceImage24(const ImageData& source, int factor, ImageData& destination) {
    return reduceImage(source, 24, factor, destination);
}

ImageData* reducedImage(const ImageData& source, int factor) {
    ImagePtr reduced(newImageData());
    if (!reduced || reduceImage(source, imageBitCount(source), factor, *reduced) != 0) return nullptr;
    return reduced.release();
}
