// The row pass of the resize: changes the height, whole rows at a time, the
// same step for every byte of a row.
#include <algorithm>
#include <cstring>
#include <new>

#include "image/ResizePasses.h"
#include "image/ResizeSimd.h"

namespace {

// Pixels of an 8-bit source read through the colour table per step of the
// fast shrink, so that the rows of one cell stay small.
constexpr size_t kBlockPixels = 512;

template <typename T>
std::unique_ptr<T[]> allocateArray(size_t count) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

// What the fast shrink needs of one boundary besides the rows.
struct CellMath {
    int64_t size;   // S
    int64_t units;  // A
    int64_t into;   // units of the boundary row inside the cell
    uint16_t partMultiplier;
    float scale;
};

// One output row of a shrink over bytes [0, lanes): the rest of the previous
// boundary row, `count` whole rows and the part of the boundary row. Leaves
// the rest of this boundary row in `rest` for the next cell.
void shrinkCellFast(const uint8_t* const* whole, int count, const uint8_t* boundary, uint8_t* rest, size_t lanes,
                    const CellMath& math, uint8_t* out) {
    size_t i = 0;
#ifdef ZAVEL_RESIZE_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i multiplier = _mm_set1_epi16(static_cast<short>(math.partMultiplier));
    const __m128 scale = _mm_set1_ps(math.scale);
    for (; i + 16 <= lanes; i += 16) {
        const __m128i carried = loadBytes(rest + i);
        __m128i low = _mm_unpacklo_epi8(carried, zero);
        __m128i high = _mm_unpackhi_epi8(carried, zero);
        for (int r = 0; r < count; ++r) {
            const __m128i v = loadBytes(whole[r] + i);
            low = _mm_add_epi16(low, _mm_unpacklo_epi8(v, zero));
            high = _mm_add_epi16(high, _mm_unpackhi_epi8(v, zero));
        }
        const __m128i v = loadBytes(boundary + i);
        const __m128i vLow = _mm_unpacklo_epi8(v, zero);
        const __m128i vHigh = _mm_unpackhi_epi8(v, zero);
        const __m128i partLow = _mm_mulhi_epu16(vLow, multiplier);
        const __m128i partHigh = _mm_mulhi_epu16(vHigh, multiplier);
        storeBytes(rest + i, _mm_packus_epi16(_mm_sub_epi16(vLow, partLow), _mm_sub_epi16(vHigh, partHigh)));
        storeBytes(out + i, scaleSums16(_mm_add_epi16(low, partLow), _mm_add_epi16(high, partHigh), scale));
    }
#endif
    // The weight of a cell always comes to S units (see the scalar pass), so
    // the quotient divides by S directly.
    for (; i < lanes; ++i) {
        int64_t sum = rest[i];
        for (int r = 0; r < count; ++r) sum += whole[r][i];
        const int64_t v = boundary[i];
        const int64_t part = v * math.into / math.units;
        out[i] = static_cast<uint8_t>((sum + part) * math.units / math.size);
        rest[i] = static_cast<uint8_t>(v - part);
    }
}

// (weight x a + (size - weight) x b) / size for every byte, truncated.
void blendRows(const uint8_t* a, const uint8_t* b, size_t lanes, int32_t weight, int64_t size, float inverse,
               bool isFast, uint8_t* out) {
    size_t i = 0;
#ifdef ZAVEL_RESIZE_SSE2
    if (isFast) {
        const __m128i zero = _mm_setzero_si128();
        // Byte pairs (a, b) meet the weight pair (weight, size - weight).
        const __m128i weights = _mm_set1_epi32(static_cast<int32_t>((size - weight) << 16 | weight));
        const __m128 scale = _mm_set1_ps(inverse);
        for (; i + 16 <= lanes; i += 16) {
            const __m128i va = loadBytes(a + i);
            const __m128i vb = loadBytes(b + i);
            const __m128i low = _mm_unpacklo_epi8(va, vb);
            const __m128i high = _mm_unpackhi_epi8(va, vb);
            const __m128i q0 = scaleLanes(_mm_madd_epi16(_mm_unpacklo_epi8(low, zero), weights), scale);
            const __m128i q1 = scaleLanes(_mm_madd_epi16(_mm_unpackhi_epi8(low, zero), weights), scale);
            const __m128i q2 = scaleLanes(_mm_madd_epi16(_mm_unpacklo_epi8(high, zero), weights), scale);
            const __m128i q3 = scaleLanes(_mm_madd_epi16(_mm_unpackhi_epi8(high, zero), weights), scale);
            storeBytes(out + i, _mm_packus_epi16(_mm_packs_epi32(q0, q1), _mm_packs_epi32(q2, q3)));
        }
    }
#else
    (void)inverse;
    (void)isFast;
#endif
    for (; i < lanes; ++i) {
        out[i] = static_cast<uint8_t>((weight * int64_t(a[i]) + (size - weight) * int64_t(b[i])) / size);
    }
}

}  // namespace

bool RowPass::SourceRows::init(const ImageData& source) {
    image = &source;
    isDirect = imageBitCount(source) != 8;
    slotRow[0] = slotRow[1] = -1;
    nextSlot = 0;
    if (isDirect) return true;
    palette = packPalette(source);
    const size_t bytes = 3 * static_cast<size_t>(imageWidth(source));
    for (auto& slot : slots) {
        slot = allocateArray<uint8_t>(bytes);
        if (!slot) return false;
    }
    return true;
}

const uint8_t* RowPass::SourceRows::row(int32_t y) {
    if (isDirect) return image->rows[y];
    for (int s = 0; s < 2; ++s) {
        if (slotRow[s] == y) {
            nextSlot = 1 - s;  // keep this one, replace the other
            return slots[s].get();
        }
    }
    const int s = nextSlot;
    expand(y, 0, static_cast<size_t>(imageWidth(*image)), slots[s].get());
    slotRow[s] = y;
    nextSlot = 1 - s;
    return slots[s].get();
}

void RowPass::SourceRows::expand(int32_t y, size_t first, size_t count, uint8_t* out) const {
    expandIndexedRow(palette, image->rows[y] + first, count, out);
}

bool RowPass::init(const ImageData& source, int targetHeight, PixelKernel kernel) {
    const int bitCount = imageBitCount(source);
    if ((bitCount != 8 && bitCount != 24 && bitCount != 32) || !hasPixels(source) || targetHeight < 1) return false;
    const int width = imageWidth(source);
    lanes = (bitCount == 32 ? 4 : 3) * static_cast<size_t>(width);
    produced = 0;
    nextSourceRow = 0;
    isShrinking = axisShrinks(source.height, targetHeight);
    if (!isShrinking) {
        if (!buildGrowPlan(source.height, targetHeight, growPlan)) return false;
        isFast = growPlan.isFast && kernel == PixelKernel::Best;
        return rows.init(source);
    }
    if (!buildShrinkPlan(source.height, targetHeight, shrinkPlan)) return false;
    isFast = shrinkPlan.isFast && kernel == PixelKernel::Best;
    if (!rows.init(source)) return false;
    if (!isFast) {
        sums = allocateArray<int64_t>(lanes);
        if (!sums) return false;
        std::fill(sums.get(), sums.get() + lanes, int64_t(0));
        weight = 0;
        return true;
    }
    rests = allocateArray<uint8_t>(lanes);
    if (!rests) return false;
    std::memset(rests.get(), 0, lanes);
    int32_t first = 0;
    int maxCellRows = 0;
    for (int k = 0; k < targetHeight; ++k) {
        const int32_t boundary = shrinkPlan.boundaries[k].pixel;
        maxCellRows = std::max(maxCellRows, boundary - first + 1);
        first = boundary + 1;
    }
    cellRows = allocateArray<const uint8_t*>(static_cast<size_t>(maxCellRows));
    if (!cellRows) return false;
    if (!rows.isTrueColour()) {
        blockPixels = std::min(kBlockPixels, static_cast<size_t>(width));
        block = allocateArray<uint8_t>(static_cast<size_t>(maxCellRows) * (3 * blockPixels + 1));
        if (!block) return false;
    }
    return true;
}

const uint8_t* RowPass::next(uint8_t* scratch, bool& isRepeat) {
    isRepeat = false;
    const uint8_t* row = isShrinking ? nextShrunk(scratch) : nextGrown(scratch, isRepeat);
    ++produced;
    return row;
}

// Cell k ends `into` units into source row r: rows up to r - 1 are summed
// whole, row r gives its part v x into / A and keeps the rest for cell k + 1.
// The weight g grows by A for a whole row and by `into` for the part, and
// starts at A - into for the next cell, so every cell weighs S units.
const uint8_t* RowPass::nextShrunk(uint8_t* scratch) {
    const ShrinkBoundary& boundary = shrinkPlan.boundaries[produced];
    const int64_t units = shrinkPlan.units;
    const int count = boundary.pixel - nextSourceRow;
    if (!isFast) {
        for (int32_t y = nextSourceRow; y < boundary.pixel; ++y) {
            const uint8_t* row = rows.row(y);
            for (size_t i = 0; i < lanes; ++i) sums[i] += row[i];
            weight += units;
        }
        const uint8_t* row = rows.row(boundary.pixel);
        weight += boundary.into;
        for (size_t i = 0; i < lanes; ++i) {
            const int64_t part = row[i] * int64_t(boundary.into) / units;
            scratch[i] = static_cast<uint8_t>((sums[i] + part) * units / weight);
            sums[i] = row[i] - part;
        }
        weight = units - boundary.into;
        nextSourceRow = boundary.pixel + 1;
        return scratch;
    }
    const CellMath math{shrinkPlan.sourceSize, units, boundary.into, boundary.partMultiplier, shrinkPlan.cellScale};
    if (rows.isTrueColour()) {
        for (int r = 0; r < count; ++r) cellRows[r] = rows.row(nextSourceRow + r);
        shrinkCellFast(cellRows.get(), count, rows.row(boundary.pixel), rests.get(), lanes, math, scratch);
    } else {
        const size_t width = lanes / 3;
        const size_t blockStride = 3 * blockPixels + 1;
        for (size_t first = 0; first < width; first += blockPixels) {
            const size_t pixels = std::min(blockPixels, width - first);
            for (int r = 0; r <= count; ++r) {
                uint8_t* at = block.get() + static_cast<size_t>(r) * blockStride;
                rows.expand(nextSourceRow + r, first, pixels, at);
                cellRows[r] = at;
            }
            shrinkCellFast(cellRows.get(), count, cellRows[count], rests.get() + 3 * first, 3 * pixels, math,
                           scratch + 3 * first);
        }
    }
    nextSourceRow = boundary.pixel + 1;
    return scratch;
}

const uint8_t* RowPass::nextGrown(uint8_t* scratch, bool& isRepeat) {
    const GrowCell& cell = growPlan.cells[produced];
    if (cell.weight == growPlan.sourceSize) {
        const GrowCell* previous = produced > 0 ? &growPlan.cells[produced - 1] : nullptr;
        isRepeat = previous && previous->pixel == cell.pixel && previous->weight == cell.weight;
        return rows.row(cell.pixel);
    }
    const uint8_t* a = rows.row(cell.pixel);
    const uint8_t* b = rows.row(cell.pixel + 1);
    blendRows(a, b, lanes, cell.weight, growPlan.sourceSize, growPlan.inverseSize, isFast, scratch);
    return scratch;
}
