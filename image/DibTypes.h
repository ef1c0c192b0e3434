#pragma once
#include <cstdint>

// The device-independent bitmap header and colour-table entry, with the same
// fields in the same order as the system's records, so that an image goes to
// the screen without a copy. ImageData_win.cpp checks the layouts against the
// real structures.
struct BitmapInfoHeader {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};

struct RgbQuad {
    uint8_t rgbBlue;
    uint8_t rgbGreen;
    uint8_t rgbRed;
    uint8_t rgbReserved;
};

constexpr uint32_t kBitmapHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;
constexpr int kColourTableSize = 256;
