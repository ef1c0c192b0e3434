#include "image/PaletteRows.h"

#include <cstring>

PackedPalette packPalette(const ImageData& image) {
    PackedPalette palette;
    for (int i = 0; i < kColourTableSize; ++i) {
        const RgbQuad& c = image.bmiColors[i];
        palette.colours[i] = uint32_t(c.rgbBlue) | uint32_t(c.rgbGreen) << 8 | uint32_t(c.rgbRed) << 16;
    }
    return palette;
}

void expandIndexedRow(const PackedPalette& palette, const uint8_t* indices, size_t count, uint8_t* out) {
    if (count == 0) return;
    // Little-endian stores: the low byte, blue, lands first. The last pixel
    // is stored as three bytes, so nothing is written past the row.
    for (size_t x = 0; x + 1 < count; ++x) std::memcpy(out + 3 * x, &palette.colours[indices[x]], 4);
    std::memcpy(out + 3 * (count - 1), &palette.colours[indices[count - 1]], 3);
}
