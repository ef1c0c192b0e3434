/*
 * Builds a GDI palette from an image's colour table on first request and stores it in the image,
 * paired with the function that deletes it.
 */
#include "image/LogicalPalette_win.h"

namespace {

void deletePalette(void* palette) { DeleteObject(static_cast<HPALETTE>(palette)); }

// The record holds every entry, so making the palette needs no memory of its
// own.
HPALETTE makeLogicalPalette(const ImageData& image) {
    // Must keep the member order and types of LOGPALETTE, which declares just one entry:
    // CreatePalette reads the rest by palNumEntries.
    struct {
        WORD palVersion;
        WORD palNumEntries;
        PALETTEENTRY entries[kColourTableSize];
    } palette;
    palette.palVersion = 0x300;
    palette.palNumEntries = kColourTableSize;
    for (int i = 0; i < kColourTableSize; ++i) {
        palette.entries[i].peRed = image.bmiColors[i].rgbRed;
        palette.entries[i].peGreen = image.bmiColors[i].rgbGreen;
        palette.entries[i].peBlue = image.bmiColors[i].rgbBlue;
        palette.entries[i].peFlags = 0;
    }
    return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette));
}

}  // namespace

HPALETTE logicalPaletteOf(ImageData& image) {
    // A stored palette is returned as it is, even if bmiColors has changed since. A failed
    // creation stores nothing, so this call returns null and the next tries again.
    if (!image.hPalette.get()) {
        if (HPALETTE palette = makeLogicalPalette(image)) image.hPalette.reset(palette, deletePalette);
    }
    return static_cast<HPALETTE>(image.hPalette.get());
}
