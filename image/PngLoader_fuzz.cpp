// Decodes any bytes as a PNG and checks that what comes out is a
// well-formed image.
#include <cstdint>

#include "image/PngLoader.h"
#include "fuzz/DecodedImageChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImageData* image = loadPngData(data, size);
    if (image) {
        checkDecodedImage(*image, "PNG");
        freeImageData(image);
    }
    return 0;
}
