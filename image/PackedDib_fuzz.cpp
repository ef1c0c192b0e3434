// Decodes any bytes as a clipboard bitmap (a BMP without its file header),
// checks the picture, and sends it through both clipboard writers: the
// version 5 bitmap and the PNG file must each decode to the same size.
#include <cstdint>
#include <vector>

#include "fuzz/DecodedImageChecks.h"
#include "image/PackedDib.h"
#include "image/PngLoader.h"
#include "image/PngWriter.h"

namespace {

// Larger pictures only spend the run on memory, not on structure.
constexpr int64_t kMaxRoundTripPixels = 256 * 256;

void requireSameSize(const ImageData& original, ImageData* copy, const char* what) {
    requireOf(copy != nullptr, "packed DIB", what);
    requireOf(imageWidth(*copy) == imageWidth(original) && copy->height == original.height, "packed DIB", what);
    freeImageData(copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImageData* image = loadPackedDib(data, size);
    if (!image) return 0;
    checkDecodedImage(*image, "packed DIB");
    if (int64_t(imageWidth(*image)) * image->height <= kMaxRoundTripPixels) {
        const std::vector<uint8_t> dib = packDibV5(*image);
        requireSameSize(*image, loadPackedDib(dib.data(), dib.size()), "the version 5 bitmap decodes at its size");
        const std::vector<uint8_t> png = encodePng(*image);
        requireSameSize(*image, loadPngData(png.data(), png.size()), "the PNG file decodes at its size");
    }
    freeImageData(image);
    return 0;
}
