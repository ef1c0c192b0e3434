// Decodes any bytes as a GIF and checks that what comes out is a
// well-formed image of the size the file announces.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "image/GifDecoder.h"
#include "image/GifDecoderLzw.h"

namespace {

// Larger images only spend the run on memory, not on structure.
constexpr int64_t kMaxFuzzPixels = 4 * 1024 * 1024;

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "GIF decode broke an invariant: %s\n", what);
        std::abort();
    }
}

void checkWellFormed(const ImageData& image, int width, int height) {
    require(imageWidth(image) == width && image.height == height, "the size is the first image's");
    require(image.bmiHeader.biHeight == -height, "rows run top-down");
    require(image.bmiHeader.biSize == 40 && image.bmiHeader.biPlanes == 1, "header basics");
    require(imageBitCount(image) == 8, "8 bits per pixel");
    require(image.reductionFactor == 0 && !image.hPalette.get(), "fresh record");
    const size_t stride = imageStride(image);
    require(stride % 4 == 0 && stride >= size_t(width) && stride < size_t(width) + 4, "stride");
    for (int row = 0; row < height; ++row) {
        require(image.rows[row] == image.bits.get() + size_t(row) * stride, "row table");
        for (size_t x = size_t(width); x < stride; ++x) require(image.rows[row][x] == 0, "padding is zero");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT_MAX) return 0;
    const int length = static_cast<int>(size);
    int width = 0;
    int height = 0;
    const bool hasImage = findGifImageSize(data, length, width, height);
    const int64_t pixelCount = int64_t(width) * height;
    if (hasImage && pixelCount > kMaxFuzzPixels) {
        // Too large to explore, unless no data this short could fill it with
        // codes of any width: then it is refused before anything is allocated.
        if (pixelCount <= kGifPixelsAlwaysAllowed || uint64_t(pixelCount) <= lzwPixelCapacity(size, 0)) return 0;
        ImageData* refused = loadGifData(data, length);
        require(refused == nullptr, "a claim no data of this length could fill is refused");
        return 0;
    }

    ImageData* image = loadGifData(data, length);
    require((image != nullptr) == hasImage, "decodes exactly when an image is found");
    if (image) {
        checkWellFormed(*image, width, height);
        freeImageData(image);
    }
    return 0;
}
