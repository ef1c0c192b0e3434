#pragma once
#include <cstddef>
#include <cstdint>

#include "image/DibTypes.h"

// What a BMP file's headers say about its picture, read and checked before
// any pixel is touched.

enum class BmpEncoding { Rgb, Bitfields, Rle8, Rle4 };

// Where each colour sits in a 16- or 32-bit pixel. A zero mask is a channel
// the file does not have.
struct BmpMasks {
    uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

struct BmpHeader {
    int64_t width = 0;
    int64_t height = 0;           // always positive; isTopDown tells the row order
    bool isTopDown = false;
    int bitCount = 0;             // 1, 4, 8, 16, 24 or 32
    BmpEncoding encoding = BmpEncoding::Rgb;
    BmpMasks masks;               // for 16 and 32 bits
    int colourCount = 0;          // colour-table entries read, at most 256
    RgbQuad colours[kColourTableSize]{};
    size_t pixelOffset = 0;       // where the pixel data starts, within the file
};

// The smallest file that has a header: the 14-byte file header and the
// 12-byte header of the oldest format.
constexpr size_t kBmpMinimumHeaderBytes = 26;

// Reads the file header, the bitmap header (the 12-byte core header, the
// 40-byte one and its longer successors up to 124 bytes), the masks and the
// colour table. False when the data does not begin "BM", a header is cut
// short, the size is not positive, or the depth and encoding are not a pair
// the format defines (RLE8 with 8 bits, RLE4 with 4, bitfields with 16 or
// 32, run-length pictures stored bottom-up).
bool readBmpHeader(const uint8_t* data, size_t size, BmpHeader& header);
