/*
 * Turns one row of a picture into straight RGBA pixels by looking up 8-bit indexes in the colour
 * table, reordering 24-bit bytes, or dividing 32-bit colours by their alpha.
 */
#include "image/StraightPixels.h"

std::vector<StraightPixel> straightRow(const ImageData& image, int row) {
    const int bitCount = imageBitCount(image);
    // An empty vector is the answer to every refusal, so the row indexing below stays within the
    // picture.
    if (!hasPixels(image) || row < 0 || row >= image.height || (bitCount != 8 && bitCount != 24 && bitCount != 32)) {
        return {};
    }
    const size_t width = static_cast<size_t>(imageWidth(image));
    std::vector<StraightPixel> pixels(width);
    const uint8_t* source = image.rows[row];
    for (size_t x = 0; x < width; ++x) {
        StraightPixel& pixel = pixels[x];
        if (bitCount == 8) {
            const RgbQuad& colour = image.bmiColors[source[x]];
            pixel = {colour.rgbRed, colour.rgbGreen, colour.rgbBlue, 255};
        } else if (bitCount == 24) {
            const uint8_t* bgr = source + 3 * x;
            pixel = {bgr[2], bgr[1], bgr[0], 255};
        } else {
            const uint8_t* bgra = source + 4 * x;
            const uint8_t alpha = bgra[3];
            // Channel 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128.
            pixel = {unpremultiplied(bgra[2], alpha), unpremultiplied(bgra[1], alpha), unpremultiplied(bgra[0], alpha),
                     alpha};
        }
    }
    return pixels;
}
