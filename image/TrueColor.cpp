#include "image/TrueColor.h"

#include <cstring>

#include "image/PaletteRows.h"

ImageData* toTrueColor(const ImageData& source) {
    if (!hasPixels(source)) return nullptr;
    ImagePtr copy(newImageData());
    if (!copy || !allocatePixels(*copy, imageWidth(source), source.height, 24)) return nullptr;
    const size_t width = static_cast<size_t>(imageWidth(source));
    const size_t stride = imageStride(*copy);
    const int bitCount = imageBitCount(source);
    const PackedPalette palette = packPalette(source);
    for (int i = 0; i < source.height; ++i) {
        const uint8_t* in = source.rows[i];
        uint8_t* out = copy->rows[i];
        if (bitCount == 8) {
            expandIndexedRow(palette, in, width, out);
        } else if (bitCount == 24) {
            std::memcpy(out, in, stride);
        } else {
            std::memset(out, i % 256, stride);
        }
    }
    return copy.release();
}
