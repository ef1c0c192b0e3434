// Decodes any bytes as a BMP and checks that what comes out is a
// well-formed image of the size the headers announce.
#include <cstdint>

#include "image/BmpDecoder.h"
#include "image/BmpHeader.h"
#include "fuzz/DecodedImageChecks.h"

namespace {

// Larger images only spend the run on memory, not on structure.
constexpr uint64_t kMaxFuzzPixels = 4 * 1024 * 1024;
// No data byte paints more pixels than this: a run of two bytes paints 255.
constexpr uint64_t kMostPixelsPerByte = 128;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BmpHeader header;
    const bool hasHeader = readBmpHeader(data, size, header);
    const uint64_t pixelCount = hasHeader ? uint64_t(header.width) * uint64_t(header.height) : 0;
    if (pixelCount > kMaxFuzzPixels) {
        // Too large to explore, unless no data this short could fill it:
        // then it is refused before anything is allocated.
        if (pixelCount <= uint64_t(kBmpPixelsAlwaysAllowed) || pixelCount <= size * kMostPixelsPerByte) return 0;
        ImageData* refused = loadBmpData(data, size);
        requireOf(refused == nullptr, "BMP", "a claim no data of this length could fill is refused");
        return 0;
    }
    ImageData* image = loadBmpData(data, size);
    requireOf((image != nullptr) == hasHeader, "BMP", "decodes exactly when the headers are read");
    if (image) {
        checkDecodedImage(*image, "BMP");
        requireOf(imageWidth(*image) == header.width && image->height == header.height, "BMP",
                  "the size is the header's");
        requireOf(header.bitCount > 8 || imageBitCount(*image) == 8, "BMP", "a colour table stays one");
        freeImageData(image);
    }
    return 0;
}
