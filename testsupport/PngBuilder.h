#pragma once
#include <cstdint>
#include <vector>

// Writes PNG files for tests with zlib's compressor: every colour type and
// depth, plain or Adam7-interlaced, with a palette and a transparency chunk
// when asked. Samples are given one per channel, row by row, top first, each
// below 2^depth; the builder packs them, filters every row with the filter
// asked for, compresses the lot and splits it into IDAT chunks of a
// kilobyte.
constexpr uint8_t kPngEveryFilter = 255;  // row by row None, Sub, Up, Average, Paeth in turn

struct PngPicture {
    int width = 0;
    int height = 0;
    uint8_t colourType = 0;  // 0 grey, 2 colour, 3 palette, 4 grey+alpha, 6 colour+alpha
    uint8_t bitDepth = 8;
    std::vector<uint16_t> samples;
    std::vector<uint8_t> palette;       // red, green, blue per entry
    std::vector<uint8_t> transparency;  // the tRNS chunk's bytes, as stored
    bool isInterlaced = false;
    // 0 None, 1 Sub, 2 Up, 3 Average, 4 Paeth, or kPngEveryFilter; another
    // type is written as it is before the row left as it is (a damaged file).
    uint8_t filter = 0;
};

int pngChannelCount(uint8_t colourType);
std::vector<uint8_t> buildPng(const PngPicture& picture);
// The same file with the header claiming another size (its checksum made
// right), the pixel data unchanged.
std::vector<uint8_t> withClaimedSize(std::vector<uint8_t> file, uint32_t width, uint32_t height);
