#include "image/PackedDib.h"

#include <cstring>
#include <limits>

#include "image/BmpDecoder.h"
#include "image/StraightPixels.h"

namespace {

// The file header the clipboard leaves out: "BM", the file's size, two
// reserved words and the offset of the pixels. The decoder takes an offset
// of zero for pixels that follow the colour table, which is where a packed
// bitmap keeps them, and does not read the size.
constexpr size_t kFileHeaderBytes = 14;

constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kRedMask = 0x00FF0000;
constexpr uint32_t kGreenMask = 0x0000FF00;
constexpr uint32_t kBlueMask = 0x000000FF;
constexpr uint32_t kAlphaMask = 0xFF000000;
constexpr uint32_t kSrgbColourSpace = 0x73524742;  // 'sRGB'
constexpr uint32_t kPictureIntent = 4;              // LCS_GM_IMAGES

void put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

ImageData* loadPackedDib(const uint8_t* data, size_t size) {
    if (!data || size < 4 || size > std::numeric_limits<size_t>::max() - kFileHeaderBytes) return nullptr;
    // The decoder shows what a file cut inside its header holds; a bitmap
    // from another program that does not hold its own header is refused.
    const uint32_t headerBytes = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                                 uint32_t(data[3]) << 24;
    if (headerBytes > size) return nullptr;
    std::vector<uint8_t> file(kFileHeaderBytes + size);
    file[0] = 'B';
    file[1] = 'M';
    std::memcpy(file.data() + kFileHeaderBytes, data, size);
    return loadBmpData(file.data(), file.size());
}

std::vector<uint8_t> packDibV5(const ImageData& image) {
    const int bitCount = imageBitCount(image);
    if (!hasPixels(image) || (bitCount != 8 && bitCount != 24 && bitCount != 32)) return {};
    const size_t width = static_cast<size_t>(imageWidth(image));
    const size_t height = static_cast<size_t>(image.height);
    const size_t pixelBytes = width * 4 * height;
    if (pixelBytes > std::numeric_limits<uint32_t>::max() - kVersion5HeaderBytes) return {};

    std::vector<uint8_t> dib(kVersion5HeaderBytes + pixelBytes);
    uint8_t* header = dib.data();
    put32(header, kVersion5HeaderBytes);
    put32(header + 4, static_cast<uint32_t>(width));
    put32(header + 8, static_cast<uint32_t>(height));  // positive: bottom-up
    put16(header + 12, 1);                               // planes
    put16(header + 14, 32);
    put32(header + 16, kBiBitfields);
    put32(header + 20, static_cast<uint32_t>(pixelBytes));
    put32(header + 40, kRedMask);
    put32(header + 44, kGreenMask);
    put32(header + 48, kBlueMask);
    put32(header + 52, kAlphaMask);
    put32(header + 56, kSrgbColourSpace);
    put32(header + 108, kPictureIntent);

    for (size_t y = 0; y < height; ++y) {
        uint8_t* out = dib.data() + kVersion5HeaderBytes + (height - 1 - y) * width * 4;
        for (const StraightPixel& pixel : straightRow(image, static_cast<int>(y))) {
            *out++ = pixel.blue;
            *out++ = pixel.green;
            *out++ = pixel.red;
            *out++ = pixel.alpha;
        }
    }
    return dib;
}
