#include "image/Rotate.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ZAVEL_ROTATE_SSE2 1
#endif

namespace {

// The turn walks the destination in tiles, so that the source rows a tile
// reads down stay in the cache while the tile's rows are written. 8-bit tiles
// are square; 24-bit tiles are wider than high, which measured faster on
// photo-sized images (fewer passes down the whole source).
constexpr int kTilePixels = 64;
constexpr int kTileRows24 = 32;
constexpr int kTileColumns24 = 256;

// Where the pixels feeding one destination row start, and how far apart they
// lie in the source: destination column c + 1 reads one source row further
// down (counter-clockwise) or up (clockwise) than column c.
struct SourceWalk {
    const uint8_t* first;  // the source pixel for destination column 0
    ptrdiff_t step;        // bytes from one source pixel to the next
};

SourceWalk walkForRow(const ImageData& source, Turn turn, int row, int bytesPerPixel) {
    const ptrdiff_t stride = static_cast<ptrdiff_t>(imageStride(source));
    if (turn == Turn::Clockwise) {
        // Destination (row, c) is source (H - 1 - c, row).
        return {source.rows[source.height - 1] + ptrdiff_t(row) * bytesPerPixel, -stride};
    }
    // Destination (row, c) is source (c, W - 1 - row).
    return {source.rows[0] + ptrdiff_t(imageWidth(source) - 1 - row) * bytesPerPixel, stride};
}

// Moves `count` pixels into `out`, left to right, from in, in + step, ...
// A wide move copies a 24-bit pixel as four bytes: the load reads one byte
// past the pixel and the store writes one byte into the next pixel, which the
// next move (or a later tile of the same row) writes again.
template <int bytesPerPixel, bool isWide>
void copyRun(uint8_t* out, const uint8_t* in, ptrdiff_t step, int count) {
    int k = 0;
    if (isWide) {
        // Four at a time: the loads are independent, the stores in order.
        for (; k + 4 <= count; k += 4, out += 12, in += 4 * step) {
            uint32_t p0, p1, p2, p3;
            std::memcpy(&p0, in, 4);
            std::memcpy(&p1, in + step, 4);
            std::memcpy(&p2, in + 2 * step, 4);
            std::memcpy(&p3, in + 3 * step, 4);
            std::memcpy(out, &p0, 4);
            std::memcpy(out + 3, &p1, 4);
            std::memcpy(out + 6, &p2, 4);
            std::memcpy(out + 9, &p3, 4);
        }
    }
    for (; k < count; ++k, out += bytesPerPixel, in += step) {
        if (bytesPerPixel == 1) {
            *out = *in;
        } else if (isWide || bytesPerPixel == 4) {
            uint32_t pixel;
            std::memcpy(&pixel, in, 4);
            std::memcpy(out, &pixel, 4);
        } else {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
}

// Pixels of one byte or of four (a whole 32-bit pixel is one move).
template <int bytesPerPixel>
void rotateScalar(const ImageData& source, Turn turn, ImageData& destination) {
    const int width = imageWidth(destination);
    for (int r0 = 0; r0 < destination.height; r0 += kTilePixels) {
        const int r1 = std::min(r0 + kTilePixels, destination.height);
        for (int c0 = 0; c0 < width; c0 += kTilePixels) {
            const int count = std::min(kTilePixels, width - c0);
            for (int r = r0; r < r1; ++r) {
                const SourceWalk walk = walkForRow(source, turn, r, bytesPerPixel);
                copyRun<bytesPerPixel, false>(destination.rows[r] + c0 * bytesPerPixel,
                                              walk.first + c0 * walk.step, walk.step, count);
            }
        }
    }
}

void rotateScalar24(const ImageData& source, Turn turn, ImageData& destination) {
    const int width = imageWidth(destination);
    // Four-byte moves need a byte after the pixel on both sides: the source
    // pixel must not be the last byte of the buffer and the destination's
    // spill must land on padding or on a pixel not yet written.
    const bool sourceHasPadding = imageStride(source) > size_t(3) * size_t(imageWidth(source));
    const bool destinationHasPadding = imageStride(destination) > size_t(3) * size_t(width);
    const int lastSourceColumnRow = turn == Turn::Clockwise ? destination.height - 1 : 0;
    for (int r0 = 0; r0 < destination.height; r0 += kTileRows24) {
        const int r1 = std::min(r0 + kTileRows24, destination.height);
        for (int c0 = 0; c0 < width; c0 += kTileColumns24) {
            const int c1 = std::min(c0 + kTileColumns24, width);
            for (int r = r0; r < r1; ++r) {
                const SourceWalk walk = walkForRow(source, turn, r, 3);
                uint8_t* out = destination.rows[r] + 3 * c0;
                const uint8_t* in = walk.first + c0 * walk.step;
                if (!sourceHasPadding && r == lastSourceColumnRow) {
                    copyRun<3, false>(out, in, walk.step, c1 - c0);
                    continue;
                }
                const int wideCount = (!destinationHasPadding && c1 == width) ? c1 - c0 - 1 : c1 - c0;
                copyRun<3, true>(out, in, walk.step, wideCount);
                copyRun<3, false>(out + 3 * wideCount, in + wideCount * walk.step, walk.step,
                                  c1 - c0 - wideCount);
            }
        }
    }
}

#ifdef ZAVEL_ROTATE_SSE2

// Writes the transpose of a 16 x 16 block of bytes: output row m, byte k is
// input row k, byte m. Rows are inStep and outStep bytes apart. Interleaves
// ever larger units: bytes, then pairs, quads and eights of rows.
inline void transpose16(const uint8_t* in, ptrdiff_t inStep, uint8_t* out, ptrdiff_t outStep) {
    __m128i a[16], b[16];
    for (int i = 0; i < 8; ++i) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * i * inStep));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + (2 * i + 1) * inStep));
        a[i] = _mm_unpacklo_epi8(x, y);      // rows 2i, 2i+1; columns 0..7
        a[i + 8] = _mm_unpackhi_epi8(x, y);  // columns 8..15
    }
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < 4; ++i) {
            const __m128i x = a[8 * half + 2 * i], y = a[8 * half + 2 * i + 1];
            b[8 * half + i] = _mm_unpacklo_epi16(x, y);      // rows 4i..4i+3; columns 8 half + 0..3
            b[8 * half + i + 4] = _mm_unpackhi_epi16(x, y);  // columns 8 half + 4..7
        }
    }
    for (int g = 0; g < 4; ++g) {  // columns 4g..4g+3
        const __m128i top0 = _mm_unpacklo_epi32(b[4 * g], b[4 * g + 1]);      // rows 0..7; columns 4g, 4g+1
        const __m128i top1 = _mm_unpackhi_epi32(b[4 * g], b[4 * g + 1]);      // columns 4g+2, 4g+3
        const __m128i bottom0 = _mm_unpacklo_epi32(b[4 * g + 2], b[4 * g + 3]);  // rows 8..15
        const __m128i bottom1 = _mm_unpackhi_epi32(b[4 * g + 2], b[4 * g + 3]);
        uint8_t* row = out + 4 * g * outStep;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_unpacklo_epi64(top0, bottom0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + outStep), _mm_unpackhi_epi64(top0, bottom0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 2 * outStep), _mm_unpacklo_epi64(top1, bottom1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + 3 * outStep), _mm_unpackhi_epi64(top1, bottom1));
    }
}

// 8-bit turn in 16 x 16 blocks: each block's source rows are read in the
// order that makes the transpose's rows the destination rows. Columns and
// rows past the last whole block go through the scalar moves.
void rotateSse2_8(const ImageData& source, Turn turn, ImageData& destination) {
    const int width = imageWidth(destination);
    const int height = destination.height;
    const int blockWidth = width / 16 * 16;
    const int blockHeight = height / 16 * 16;
    const ptrdiff_t sourceStride = static_cast<ptrdiff_t>(imageStride(source));
    const ptrdiff_t destinationStride = static_cast<ptrdiff_t>(imageStride(destination));
    for (int r0 = 0; r0 < blockHeight; r0 += kTilePixels) {
        const int r1 = std::min(r0 + kTilePixels, blockHeight);
        for (int c0 = 0; c0 < blockWidth; c0 += kTilePixels) {
            const int c1 = std::min(c0 + kTilePixels, blockWidth);
            for (int r = r0; r < r1; r += 16) {
                for (int c = c0; c < c1; c += 16) {
                    if (turn == Turn::Clockwise) {
                        // Destination column c + k reads source row H - 1 - c - k from column r.
                        transpose16(source.rows[source.height - 1 - c] + r, -sourceStride,
                                    destination.rows[r] + c, destinationStride);
                    } else {
                        // Source row c + k from column W - 16 - r holds destination rows r + 15 .. r.
                        transpose16(source.rows[c] + (imageWidth(source) - 16 - r), sourceStride,
                                    destination.rows[r + 15] + c, -destinationStride);
                    }
                }
            }
        }
    }
    for (int r = 0; r < height; ++r) {
        const SourceWalk walk = walkForRow(source, turn, r, 1);
        const int from = r < blockHeight ? blockWidth : 0;
        copyRun<1, false>(destination.rows[r] + from, walk.first + from * walk.step, walk.step, width - from);
    }
}

#endif

int turnImage(const ImageData& source, int bitCount, Turn turn, ImageData& destination) {
    assert(&source != &destination);
    if (imageBitCount(source) != bitCount || !hasPixels(source)) return -1;
    resetImageData(destination);
    if (!allocatePixels(destination, source.height, imageWidth(source), bitCount)) {
        resetImageData(destination);
        return -1;
    }
    if (bitCount == 8) std::memcpy(destination.bmiColors, source.bmiColors, sizeof source.bmiColors);
    rotatePixels(source, turn, destination);
    return 0;
}

}  // namespace

void rotatePixels(const ImageData& source, Turn turn, ImageData& destination, PixelKernel kernel) {
    assert(imageWidth(destination) == source.height && destination.height == imageWidth(source));
    assert(imageBitCount(destination) == imageBitCount(source));
    if (imageBitCount(source) == 24) {
        rotateScalar24(source, turn, destination);
        return;
    }
    if (imageBitCount(source) == 32) {
        rotateScalar<4>(source, turn, destination);
        return;
    }
#ifdef ZAVEL_ROTATE_SSE2
    if (kernel == PixelKernel::Best) {
        rotateSse2_8(source, turn, destination);
        return;
    }
#else
    (void)kernel;
#endif
    rotateScalar<1>(source, turn, destination);
}

int rotateRight8(const ImageData& source, ImageData& destination) {
    return turnImage(source, 8, Turn::Clockwise, destination);
}

int rotateRight24(const ImageData& source, ImageData& destination) {
    return turnImage(source, 24, Turn::Clockwise, destination);
}

int rotateLeft8(const ImageData& source, ImageData& destination) {
    return turnImage(source, 8, Turn::CounterClockwise, destination);
}

int rotateLeft24(const ImageData& source, ImageData& destination) {
    return turnImage(source, 24, Turn::CounterClockwise, destination);
}

ImageData* turnedImage(const ImageData& source, Turn turn) {
    const int bitCount = imageBitCount(source);
    if (bitCount != 8 && bitCount != 24 && bitCount != 32) return nullptr;
    ImagePtr turned(newImageData());
    if (!turned || turnImage(source, bitCount, turn, *turned) != 0) return nullptr;
    return turned.release();
}
