// Decodes any bytes as a PNG, the fast way where it takes them and the
// library's way alone, checks that what comes out is a well-formed image,
// and that both ways give the same one.
#include <cstdint>
#include <cstring>

#include "image/PngLoader.h"
#include "fuzz/DecodedImageChecks.h"

namespace {

bool isSameImage(const ImageData* a, const ImageData* b) {
    if (!a || !b) return a == b;
    if (imageWidth(*a) != imageWidth(*b) || a->height != b->height || imageBitCount(*a) != imageBitCount(*b)) {
        return false;
    }
    const size_t stride = imageStride(*a);
    for (int y = 0; y < a->height; ++y) {
        if (std::memcmp(a->rows[y], b->rows[y], stride) != 0) return false;
    }
    return std::memcmp(a->bmiColors, b->bmiColors, sizeof a->bmiColors) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImagePtr image(loadPngDataVia(data, size, PngRoute::Fastest));
    ImagePtr library(loadPngDataVia(data, size, PngRoute::LibraryOnly));
    if (image) checkDecodedImage(*image, "PNG");
    requireOf(isSameImage(image.get(), library.get()), "PNG", "the fast way gives the library's image");
    return 0;
}
