#pragma once
#include <cstdint>
#include <ostream>
#include <vector>

#include "image/ImageData.h"

// Small images for tests and benchmarks, built so a reader can see what they
// hold. Every builder fills row padding with kPaddingMark, so that a routine
// that copies or reads padding as pixels shows up.

constexpr uint8_t kPaddingMark = 0xEE;

struct Bgr {
    uint8_t blue = 0, green = 0, red = 0;
    bool operator==(const Bgr& other) const {
        return blue == other.blue && green == other.green && red == other.red;
    }
    bool operator!=(const Bgr& other) const { return !(*this == other); }
};
std::ostream& operator<<(std::ostream& out, const Bgr& colour);

constexpr Bgr kBlack{0, 0, 0};
constexpr Bgr kWhite{255, 255, 255};
constexpr Bgr kRed{0, 0, 255};
constexpr Bgr kBlue{255, 0, 0};

// A 24-bit image from its pixels, row by row, top row first.
ImagePtr image24(int width, int height, const std::vector<Bgr>& pixels);
// An 8-bit image from its colour indices, row by row, and its colour table;
// entries past the given colours are black.
ImagePtr image8(int width, int height, const std::vector<uint8_t>& indices,
                const std::vector<Bgr>& colours);

// No two pixels alike (up to 2^24 pixels): pixel n = row * width + column
// holds blue n & 255, green (n >> 8) & 255, red n >> 16.
ImagePtr distinctPixels24(int width, int height);
// Index (row * width + column) modulo 256, through a colour table of 256
// different colours.
ImagePtr distinctPixels8(int width, int height);

ImagePtr uniform24(int width, int height, Bgr colour);

// 32-bit images: blue, green, red, alpha per pixel, premultiplied (no colour
// above its alpha). uniform32 fills every pixel with `bgra` as given.
ImagePtr uniform32(int width, int height, const uint8_t bgra[4]);
ImagePtr random32(int width, int height, uint32_t seed);
// A 32-bit image's colours as a 24-bit image, and its alpha as a 24-bit grey
// image: for checking that an operation treats the four channels alike.
ImagePtr colourPart(const ImageData& image32);
ImagePtr alphaPart(const ImageData& image32);

// Random pixels (and for 8 bits a random colour table) from a fixed seed.
ImagePtr random24(int width, int height, uint32_t seed);
ImagePtr random8(int width, int height, uint32_t seed);

// An image of the given depth whose pixel buffer holds random bytes, padding
// included: for depths that no builder above makes.
ImagePtr randomBytes(int width, int height, int bitCount, uint32_t seed);

// An image whose pixel buffer runs kGuardBytes past its last row, the extra
// bytes holding kGuardMark, for tests that writing stays inside the image.
// Pixels and padding hold random bytes.
constexpr size_t kGuardBytes = 16;
constexpr uint8_t kGuardMark = 0xA5;
ImagePtr guardedImage(int width, int height, int bitCount, uint32_t seed);
bool isGuardIntact(const ImageData& image);

// The pixel at (column x, row y) of a 24-bit image, or the colour-table entry
// of an 8-bit pixel.
Bgr colourAt(const ImageData& image, int x, int y);

// The bytes of every row without the padding that follows the pixels.
std::vector<uint8_t> visibleBytes(const ImageData& image);
