/*
 * Turns rows of inverted CMYK into blue, green, red rows by scaling each ink byte with the black
 * byte, rounding down: 128 with black 128 gives 16384 / 255 = 64.
 */
#include "image/CmykToRgb.h"

#include <cstddef>
#include <cstdint>

ImageData* cmykToRgb24(const ImageData& source) {
    if (imageBitCount(source) != 32 || !hasPixels(source)) return nullptr;
    ImagePtr result(newImageData());
    if (!result || !allocatePixels(*result, imageWidth(source), source.height, 24)) return nullptr;
    const size_t width = static_cast<size_t>(imageWidth(source));
    const size_t padding = imageStride(*result) - 3 * width;
    for (int i = 0; i < source.height; ++i) {
        const uint8_t* ink = source.rows[i];
        uint8_t* out = result->rows[i];
        for (size_t x = 0; x < width; ++x, ink += 4, out += 3) {
            const unsigned black = ink[3];
            out[0] = static_cast<uint8_t>(ink[2] * black / 255);  // blue from yellow
            out[1] = static_cast<uint8_t>(ink[1] * black / 255);  // green from magenta
            out[2] = static_cast<uint8_t>(ink[0] * black / 255);  // red from cyan
        }
        // The pixel loop leaves `out` just past the last pixel, at the row's padding: 5 pixels
        // fill 15 bytes of 16, so one is cleared.
        for (size_t p = 0; p < padding; ++p) out[p] = 0;
    }
    return result.release();
}
