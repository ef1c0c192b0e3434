/*
 * Checks one decoded image against the rules all decoders share and stops the process at the first
 * one broken. The order counts: pixels and header are checked before the row loop reads through
 * them.
 */
#pragma once
// What every decoder's result must be, checked by the fuzz targets: rows
// top-down in one buffer, zero padding, and for 32 bits premultiplied
// pixels of which some are not fully opaque.
#include <cstdio>
#include <cstdlib>

#include "image/ImageData.h"

inline void requireOf(bool condition, const char* format, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "%s decode broke an invariant: %s\n", format, what);
        // Aborting makes the fuzzer count a broken rule as a crash and keep the input.
        std::abort();
    }
}

inline void checkDecodedImage(const ImageData& image, const char* format) {
    requireOf(hasPixels(image), format, "pixels");
    requireOf(image.bmiHeader.biHeight == -image.height, format, "rows run top-down");
    requireOf(image.bmiHeader.biSize == 40 && image.bmiHeader.biPlanes == 1, format, "header basics");
    requireOf(image.reductionFactor == 0 && !image.hPalette.get(), format, "fresh record");
    const int bitCount = imageBitCount(image);
    requireOf(bitCount == 8 || bitCount == 24 || bitCount == 32, format, "depth");
    const size_t stride = imageStride(image);
    // Three 24-bit pixels use 9 bytes of a row; from there up to the stride every byte must be
    // zero.
    const size_t used = size_t(imageWidth(image)) * size_t(bitCount / 8);
    bool isTranslucent = false;
    for (int row = 0; row < image.height; ++row) {
        requireOf(image.rows[row] == image.bits.get() + size_t(row) * stride, format, "row table");
        for (size_t x = used; x < stride; ++x) requireOf(image.rows[row][x] == 0, format, "padding is zero");
        for (size_t x = 0; bitCount == 32 && x < used; x += 4) {
            const uint8_t* pixel = image.rows[row] + x;
            // Premultiplying scales a colour by alpha / 255, so no channel can exceed its alpha.
            requireOf(pixel[0] <= pixel[3] && pixel[1] <= pixel[3] && pixel[2] <= pixel[3], format, "premultiplied");
            isTranslucent = isTranslucent || pixel[3] != 255;
        }
    }
    // A 32-bit image whose alpha is 255 throughout fails here.
    requireOf(bitCount != 32 || isTranslucent, format, "32 bits only when something shows through");
}
