/*
 * Finds the background by scanning the middle row for the first index unlike the corner's, which
 * is taken only if the corner's colour is black; otherwise the corner stands.
 */
#include "iconbar/StripBackground.h"

int stripBackgroundIndex(const ImageData& strip) {
    if (imageBitCount(strip) != 8 || !hasPixels(strip)) return -1;
    const int corner = strip.bits[0];
    const RgbQuad& cornerColour = strip.bmiColors[corner];
    const bool isBlack = cornerColour.rgbRed == 0 && cornerColour.rgbGreen == 0 && cornerColour.rgbBlue == 0;
    const uint8_t* middle = strip.rows[strip.height / 2];
    for (int x = 0; x < imageWidth(strip); ++x) {
        if (middle[x] != corner) return isBlack ? middle[x] : corner;
    }
    return corner;
}
