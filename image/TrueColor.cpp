/*
 * Builds a 24-bit copy row by row, choosing the conversion by the source's depth and writing each
 * destination row up to its stride.
 */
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
            // Both images have the same width and depth, so one stride fits both rows.
            std::memcpy(out, in, stride);
        } else if (bitCount == 32) {
            for (size_t x = 0; x < width; ++x) std::memcpy(out + 3 * x, in + 4 * x, 3);
            // Width 3 fills 9 of 12 bytes; the last 3 are zeroed here.
            std::memset(out + 3 * width, 0, stride - 3 * width);
        } else {
            std::memset(out, i % 256, stride);
        }
    }
    // Ownership passes to the caller; until here an early return frees the copy.
    return copy.release();
}
