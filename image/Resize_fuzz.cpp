// Fuzzes resizeImageInto differentially: the vector loops and the plain ones
// must give the same bytes for every source and size. The first bytes of an
// input choose the depth and the four sizes, the rest fills the pixels and
// the colour table, repeated as needed.
#include <cassert>
#include <cstdint>
#include <cstring>

#include "image/Resize.h"

namespace {

// Sizes up to a little past the largest axis the vector loops take, with the
// pixels of source and result capped so that a run explores sizes, not memory.
constexpr unsigned kMaxSide = 17000;
constexpr uint64_t kMaxPixels = uint64_t(1) << 18;

unsigned readSize(const uint8_t* at) {
    return 1 + (unsigned(at[0]) | unsigned(at[1]) << 8 | unsigned(at[2] & 1) << 16) % kMaxSide;
}

void checkWellFormed(const ImageData& image, int width, int height) {
    assert(imageBitCount(image) == 24 && imageWidth(image) == width && image.height == height);
    assert(image.bmiHeader.biHeight == -height && image.reductionFactor == 0);
    const size_t stride = imageStride(image);
    for (int y = 0; y < height; ++y) {
        assert(image.rows[y] == image.bits.get() + size_t(y) * stride);
        for (size_t i = 3 * size_t(width); i < stride; ++i) assert(image.rows[y][i] == 0);
    }
    (void)stride;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 14) return 0;
    const bool isIndexed = data[0] & 1;
    const unsigned width = readSize(data + 1), height = readSize(data + 4);
    const unsigned toWidth = readSize(data + 7), toHeight = readSize(data + 10);
    if (uint64_t(width) * height > kMaxPixels || uint64_t(toWidth) * toHeight > kMaxPixels) return 0;
    const uint8_t* fill = data + 13;
    const size_t fillSize = size - 13;

    ImagePtr source(newImageData());
    if (!source || !allocatePixels(*source, width, height, isIndexed ? 8 : 24)) return 0;
    size_t next = 0;
    auto nextByte = [&] {
        const uint8_t b = fill[next];
        next = (next + 1) % fillSize;
        return b;
    };
    for (unsigned y = 0; y < height; ++y) {
        for (size_t i = 0; i < imageStride(*source); ++i) source->rows[y][i] = nextByte();
    }
    if (isIndexed) {
        for (RgbQuad& colour : source->bmiColors) colour = RgbQuad{nextByte(), nextByte(), nextByte(), 0};
    }

    ImagePtr best(newImageData()), scalar(newImageData());
    const int w = static_cast<int>(toWidth), h = static_cast<int>(toHeight);
    const bool isBest = resizeImageInto(*source, w, h, *best, PixelKernel::Best);
    const bool isScalar = resizeImageInto(*source, w, h, *scalar, PixelKernel::Scalar);
    assert(isBest && isScalar);
    checkWellFormed(*best, w, h);
    checkWellFormed(*scalar, w, h);
    assert(std::memcmp(best->bits.get(), scalar->bits.get(), imageStride(*best) * size_t(h)) == 0);
    (void)isBest;
    (void)isScalar;
    return 0;
}
