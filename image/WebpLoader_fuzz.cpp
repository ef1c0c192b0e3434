// Decodes any bytes as a WebP and checks that what comes out is a
// well-formed image.
#include <cstdint>

#include "image/WebpLoader.h"
#include "fuzz/DecodedImageChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImageData* image = loadWebpData(data, size);
    if (image) {
        checkDecodedImage(*image, "WebP");
        freeImageData(image);
    }
    return 0;
}
