#pragma once
#include <cstddef>
#include <cstdint>

#include "image/ImageData.h"

// An 8-bit image's colour table packed for reading rows as colours: entry i
// holds blue, green and red of colour i in its three low bytes, so that one
// four-byte store writes a pixel (the fourth byte is overwritten by the
// next pixel).
struct PackedPalette {
    uint32_t colours[kColourTableSize] = {};
};

PackedPalette packPalette(const ImageData& image);

// Writes the colours of `count` indices as blue, green, red: exactly
// 3 * count bytes at `out`.
void expandIndexedRow(const PackedPalette& palette, const uint8_t* indices, size_t count, uint8_t* out);
