/*
 * Enlarges a bar strip for a DPI by one of two routes: 8-bit strips at whole multiples of 96 have
 * their pixels repeated, and the rest go through the general resize.
 */
#include "iconbar/ScaledStrip.h"

#include <cstring>

#include "base/Dpi.h"
#include "image/Resize.h"

namespace {

// Each pixel repeated `factor` times along both axes, colour table and all.
ImageData* repeatedPixels(const ImageData& strip, int factor) {
    ImagePtr result(newImageData());
    const int width = imageWidth(strip), height = strip.height;
    // Widening to 64 bits before multiplying keeps a large size from overflowing int.
    if (!result || !allocatePixels(*result, int64_t(width) * factor, int64_t(height) * factor, 8)) return nullptr;
    result->bmiHeader.biClrUsed = strip.bmiHeader.biClrUsed;
    std::memcpy(result->bmiColors, strip.bmiColors, sizeof strip.bmiColors);
    for (int y = 0; y < height; ++y) {
        uint8_t* out = result->rows[y * factor];
        for (int x = 0; x < width; ++x) std::memset(out + x * factor, strip.rows[y][x], factor);
        // Only the first row of each group is expanded; the other factor - 1 rows are copies of
        // it.
        for (int copy = 1; copy < factor; ++copy) {
            std::memcpy(result->rows[y * factor + copy], out, static_cast<size_t>(width) * factor);
        }
    }
    return result.release();
}

}  // namespace

ImageData* scaledStrip(const ImageData& strip, int dpi) {
    if (!hasPixels(strip)) return nullptr;
    // 192 DPI gives factor 2, while 144 leaves a remainder and is resized.
    if (imageBitCount(strip) == 8 && dpi % kStandardDpi == 0) return repeatedPixels(strip, dpi / kStandardDpi);
    return resizeImage(&strip, scaledForDpi(imageWidth(strip), dpi), scaledForDpi(strip.height, dpi));
}
