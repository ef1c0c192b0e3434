#include "transparency/Mask.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>

#include "transparency/MaskRows.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ZAVEL_MASK_SSE2 1
#endif

ImagePtr newMask(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxMaskSide || height > kMaxMaskSide) return nullptr;
    ImagePtr mask(newImageData());
    if (!mask || !allocatePixels(*mask, width, height, 8)) return nullptr;
    // white, black, pink, green, cyan, yellow, magenta; the rest stay black
    const RgbQuad colours[] = {{255, 255, 255, 0}, {0, 0, 0, 0},     {180, 180, 255, 0}, {0, 170, 0, 0},
                               {255, 255, 0, 0},   {0, 255, 255, 0}, {255, 0, 255, 0}};
    std::copy(std::begin(colours), std::end(colours), mask->bmiColors);
    return mask;
}

namespace {

#ifdef ZAVEL_MASK_SSE2
inline __m128i load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store16(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// 16 mask bytes, 1 where the bit of the same number is set in `bits`, else 0.
inline __m128i bitsToBytes(unsigned bits) {
    __m128i v = _mm_cvtsi32_si128(static_cast<int>(bits));
    v = _mm_unpacklo_epi8(v, v);
    v = _mm_unpacklo_epi16(v, v);
    v = _mm_unpacklo_epi32(v, v);
    const __m128i select = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    return _mm_and_si128(_mm_cmpeq_epi8(_mm_and_si128(v, select), select), _mm_set1_epi8(1));
}

// For 12 bits that flag the channels of 4 pixels, the 4 bits that flag the
// pixels with any channel flagged.
struct TripleTable {
    uint8_t pixels[4096];
    TripleTable() : pixels() {
        for (unsigned channels = 0; channels < 4096; ++channels) {
            unsigned result = 0;
            for (unsigned pixel = 0; pixel < 4; ++pixel) {
                if ((channels >> (3 * pixel)) & 7) result |= 1u << pixel;
            }
            pixels[channels] = static_cast<uint8_t>(result);
        }
    }
};
const TripleTable gTripleTable;

// Bit i set where byte i of `value` differs from byte i of `seed` by more than `tolerance`.
inline unsigned farBits(__m128i value, __m128i seed, __m128i tolerance) {
    const __m128i difference = _mm_or_si128(_mm_subs_epu8(value, seed), _mm_subs_epu8(seed, value));
    const __m128i within = _mm_cmpeq_epi8(_mm_subs_epu8(difference, tolerance), _mm_setzero_si128());
    return ~static_cast<unsigned>(_mm_movemask_epi8(within)) & 0xFFFFu;
}
#endif

// Sorts the pixels of one picture into background (0) and foreground (1)
// against the seed pixel, a row at a time.
class Classifier {
public:
    Classifier(const ImageData& picture, int seedX, int seedY, int tolerance)
        : image(picture), width(imageWidth(picture)), isPalette(imageBitCount(picture) == 8),
          allForeground(!isPalette && tolerance < 0) {
        const uint8_t* seed = image.rows[seedY] + (isPalette ? seedX : 3 * seedX);
        seedIndex = seed[0];
        for (int c = 0; c < 3 && !isPalette; ++c) {
            for (int v = 0; v < 256; ++v) far[c][v] = std::abs(v - seed[c]) > tolerance ? 1 : 0;
            for (int i = c; i < 48; i += 3) pattern[i] = seed[c];
        }
        limit = static_cast<uint8_t>(std::clamp(tolerance, 0, 255));
    }

    void classifyRow(int y, uint8_t* out) const {
        const uint8_t* in = image.rows[y];
        if (allForeground) {
            // Even the seed differs from itself by more than a negative tolerance.
            std::memset(out, kMaskForeground, static_cast<size_t>(width));
        } else if (isPalette) {
            int x = 0;
#ifdef ZAVEL_MASK_SSE2
            const __m128i seeds = _mm_set1_epi8(static_cast<char>(seedIndex));
            const __m128i ones = _mm_set1_epi8(1);
            for (; x + 16 <= width; x += 16) {
                store16(out + x, _mm_andnot_si128(_mm_cmpeq_epi8(load16(in + x), seeds), ones));
            }
#endif
            for (; x < width; ++x) out[x] = in[x] == seedIndex ? kMaskBackground : kMaskForeground;
        } else {
            int x = 0;
#ifdef ZAVEL_MASK_SSE2
            const __m128i seed0 = load16(pattern), seed1 = load16(pattern + 16), seed2 = load16(pattern + 32);
            const __m128i tolerance = _mm_set1_epi8(static_cast<char>(limit));
            for (; x + 16 <= width; x += 16) {
                const uint8_t* p = in + 3 * x;
                const uint64_t channels = static_cast<uint64_t>(farBits(load16(p), seed0, tolerance)) |
                                          static_cast<uint64_t>(farBits(load16(p + 16), seed1, tolerance)) << 16 |
                                          static_cast<uint64_t>(farBits(load16(p + 32), seed2, tolerance)) << 32;
                const unsigned pixels = gTripleTable.pixels[channels & 0xFFF] |
                                        gTripleTable.pixels[(channels >> 12) & 0xFFF] << 4 |
                                        gTripleTable.pixels[(channels >> 24) & 0xFFF] << 8 |
                                        gTripleTable.pixels[(channels >> 36) & 0xFFF] << 12;
                store16(out + x, bitsToBytes(pixels));
            }
#endif
            for (; x < width; ++x) {
                const uint8_t* p = in + 3 * x;
                out[x] = far[0][p[0]] | far[1][p[1]] | far[2][p[2]];
            }
        }
    }

private:
    const ImageData& image;
    int width;
    bool isPalette;
    bool allForeground;
    uint8_t seedIndex = 0;
    uint8_t limit = 0;
    uint8_t far[3][256] = {};  // far[c][v]: channel value v lies beyond the tolerance from the seed's channel c
    uint8_t pattern[48] = {};  // the seed's blue, green, red repeated over 16 pixels
};

// One pass of the sweep in buildCleanMask, running behind the pass before it.
struct Stage {
    enum Kind { Thin, Specks, Pinholes, Gaps, Bridges };
    Kind kind = Thin;
    int next = 0;  // the next row to work on
    int done = 0;  // rows 0 .. done-1 are final for the passes after this one
    uint8_t* previous = nullptr;  // thinning: the computed row that waits for the next one
    uint8_t* current = nullptr;
};

// Works on every row whose neighbours the pass before has finished
// (`ready` rows). Thinning stores a computed row only after the row below it
// is computed, because that computation still reads the old values.
void advance(Stage& stage, ImageData& mask, int ready) {
    const int height = mask.height;
    if (stage.kind == Stage::Thin) {
        for (; stage.next <= height - 3 && ready >= stage.next + 2; ++stage.next) {
            thinRow(mask, stage.next, stage.current);
            std::memcpy(mask.rows[stage.next - 1], stage.previous, static_cast<size_t>(imageWidth(mask)));
            std::swap(stage.previous, stage.current);
            stage.done = stage.next;
        }
        if (stage.next > height - 3 && ready == height && stage.done < height) {
            std::memcpy(mask.rows[height - 3], stage.previous, static_cast<size_t>(imageWidth(mask)));
            stage.done = height;  // the bottom two rows keep their values
        }
        return;
    }
    for (; stage.next <= height - 2 && ready >= stage.next + 2; ++stage.next) {
        switch (stage.kind) {
        case Stage::Specks: removeSpecksRow(mask, stage.next); break;
        case Stage::Pinholes: fillPinholesRow(mask, stage.next); break;
        case Stage::Gaps: closeDiagonalGapsRow(mask, stage.next); break;
        default: cutDiagonalBridgesRow(mask, stage.next); break;
        }
    }
    stage.done = stage.next > height - 2 && ready == height ? height : std::min(stage.next, ready);
}

// Sorts the pixels of a 32-bit picture by their alpha: foreground (1) where
// any of it shows.
class AlphaClassifier {
public:
    explicit AlphaClassifier(const ImageData& picture) : image(picture), width(imageWidth(picture)) {}

    void classifyRow(int y, uint8_t* out) const {
        const uint8_t* alpha = image.rows[y] + 3;
        for (int x = 0; x < width; ++x, alpha += 4) out[x] = *alpha > 0 ? kMaskForeground : kMaskBackground;
    }

private:
    const ImageData& image;
    int width;
};

constexpr int kRowsPerStep = 16;

template <typename RowClassifier>
void classifyEveryRow(const RowClassifier& classifier, ImageData& mask) {
    for (int y = 0; y < mask.height; ++y) classifier.classifyRow(y, mask.rows[y]);
}

// Classifies the rows with `classifier` (anything with classifyRow(y, out))
// and runs the passes over them in one sweep.
template <typename RowClassifier>
bool sweepCleanMask(const RowClassifier& classifier, int thinPasses, ImageData& mask) {
    const int width = imageWidth(mask);
    const int height = mask.height;
    // A mask of fewer than 4 rows is never thinned; beyond `height` passes
    // thinning changes nothing, the top rows being all background by then.
    const int thinCount = height < 4 ? 0 : std::clamp(thinPasses, 0, height);
    const int stageCount = thinCount + 4;
    std::unique_ptr<uint8_t[]> buffers(new (std::nothrow) uint8_t[2 * static_cast<size_t>(width) * std::max(thinCount, 1)]());
    std::unique_ptr<Stage[]> stages(new (std::nothrow) Stage[static_cast<size_t>(stageCount)]);
    if (!buffers || !stages) return false;
    for (int t = 0; t < thinCount; ++t) {
        // Both buffers start at 0 (the top row's new value) and keep 0 at
        // their ends (the side columns).
        stages[t].next = 1;
        stages[t].previous = buffers.get() + 2 * static_cast<size_t>(width) * t;
        stages[t].current = stages[t].previous + width;
    }
    const Stage::Kind cleanUp[4] = {Stage::Specks, Stage::Pinholes, Stage::Gaps, Stage::Bridges};
    for (int i = 0; i < 4; ++i) {
        Stage& stage = stages[thinCount + i];
        stage.kind = cleanUp[i];
        stage.next = cleanUp[i] == Stage::Specks || cleanUp[i] == Stage::Pinholes ? 1 : 0;
    }

    // Every pass follows a few rows behind the one before it, so each row
    // goes through all of them while it is still in the cache.
    int classified = 0;
    while (stages[stageCount - 1].done < height) {
        for (const int end = std::min(height, classified + kRowsPerStep); classified < end; ++classified) {
            classifier.classifyRow(classified, mask.rows[classified]);
        }
        int ready = classified;
        for (int s = 0; s < stageCount; ++s) {
            advance(stages[s], mask, ready);
            ready = stages[s].done;
        }
    }
    return true;
}

}  // namespace

void classifyPixels(const ImageData& image, int seedX, int seedY, int tolerance, ImageData& mask) {
    classifyEveryRow(Classifier(image, seedX, seedY, tolerance), mask);
}


bool buildCleanMask(const ImageData& image, int seedX, int seedY, int tolerance, int thinPasses, ImageData& mask) {
    return sweepCleanMask(Classifier(image, seedX, seedY, tolerance), thinPasses, mask);
}

void classifyAlpha(const ImageData& image, ImageData& mask) { classifyEveryRow(AlphaClassifier(image), mask); }

bool buildCleanAlphaMask(const ImageData& image, ImageData& mask) {
    return sweepCleanMask(AlphaClassifier(image), 0, mask);
}
