#include "image/BmpDecoder.h"

#include <algorithm>
#include <cstring>

#include "image/Alpha.h"
#include "image/BmpHeader.h"

namespace {

// What runs can paint per data byte: two bytes paint up to 255 pixels.
constexpr uint64_t kRunPixelsPerByte = 128;
constexpr uint8_t kMissingGrey = 128;

// One colour of a 16- or 32-bit pixel, scaled from its mask's width to 8
// bits with rounding.
class ChannelField {
public:
    explicit ChannelField(uint32_t channelMask) : mask(channelMask) {
        if (mask == 0) return;
        while (!(mask >> shift & 1)) ++shift;
        largest = mask >> shift;
    }
    bool isPresent() const { return mask != 0; }
    uint8_t operator()(uint32_t pixel) const {
        const uint64_t value = (pixel & mask) >> shift;
        return static_cast<uint8_t>((value * 255 + largest / 2) / largest);
    }

private:
    uint32_t mask;
    int shift = 0;
    uint64_t largest = 1;
};

struct PixelFields {
    explicit PixelFields(const BmpMasks& masks)
        : red(masks.red), green(masks.green), blue(masks.blue), alpha(masks.alpha) {}
    ChannelField red, green, blue, alpha;
};

uint32_t littleEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= uint32_t(bytes[i]) << (8 * i);
    return value;
}

// One stored row of `width` pixels into a row of the image.
void convertRow(const BmpHeader& header, const PixelFields& fields, const uint8_t* in, uint8_t* out) {
    const size_t width = static_cast<size_t>(header.width);
    const int bits = header.bitCount;
    if (bits <= 8) {
        const int perByte = 8 / bits;
        const unsigned valueMask = (1u << bits) - 1;
        for (size_t x = 0; x < width; ++x) {
            const int position = perByte - 1 - int(x % perByte);  // the first pixel in the high bits
            out[x] = static_cast<uint8_t>(in[x / perByte] >> (position * bits) & valueMask);
        }
    } else if (bits == 24) {
        std::memcpy(out, in, 3 * width);
    } else {
        const int inBytes = bits / 8;
        const int outBytes = fields.alpha.isPresent() ? 4 : 3;
        for (size_t x = 0; x < width; ++x, in += inBytes, out += outBytes) {
            const uint32_t pixel = littleEndian(in, inBytes);
            out[0] = fields.blue(pixel);
            out[1] = fields.green(pixel);
            out[2] = fields.red(pixel);
            if (outBytes == 4) out[3] = fields.alpha(pixel);
        }
    }
}

uint8_t* imageRow(const BmpHeader& header, ImageData& image, int64_t storedRow) {
    return image.rows[header.isTopDown ? storedRow : header.height - 1 - storedRow];
}

// Whole stored rows, as many as the data holds.
void decodeRows(const BmpHeader& header, const uint8_t* pixels, size_t available, ImageData& image) {
    const PixelFields fields(header.masks);
    const uint64_t storedStride = (uint64_t(header.width) * header.bitCount + 31) / 32 * 4;
    const int64_t rows = static_cast<int64_t>(std::min<uint64_t>(header.height, available / storedStride));
    for (int64_t row = 0; row < rows; ++row) {
        convertRow(header, fields, pixels + row * storedStride, imageRow(header, image, row));
    }
}

// Run-length data: pairs of a count and an index (or two 4-bit indices
// taken in turn), and after a zero count an escape: 0 ends the row, 1 the
// picture, 2 moves right and up by the next two bytes, and any larger n
// introduces n literal pixels padded to a 16-bit boundary. Pixels past the
// right edge are dropped; rows past the top end the picture.
void decodeRuns(const BmpHeader& header, const uint8_t* data, size_t size, ImageData& image) {
    const bool isRle4 = header.encoding == BmpEncoding::Rle4;
    size_t at = 0;
    int64_t x = 0;
    int64_t y = 0;
    auto paint = [&](uint8_t index) {
        if (x < header.width) imageRow(header, image, y)[x] = index;
        ++x;
    };
    while (at + 2 <= size && y < header.height) {
        const unsigned count = data[at];
        const uint8_t value = data[at + 1];
        at += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i) paint(isRle4 ? (i % 2 ? value & 15 : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (at + 2 > size) return;
            x += data[at];
            y += data[at + 1];
            at += 2;
        } else {
            const size_t bytes = isRle4 ? (value + 1u) / 2 : value;
            const size_t present = std::min(bytes, size - at);
            for (unsigned i = 0; i < value && i / (isRle4 ? 2 : 1) < present; ++i) {
                const uint8_t byte = data[at + (isRle4 ? i / 2 : i)];
                paint(isRle4 ? (i % 2 ? byte & 15 : byte >> 4) : byte);
            }
            at += std::min(bytes + bytes % 2, size - at);
        }
    }
}

uint64_t pixelCapacity(const BmpHeader& header, size_t available) {
    if (header.encoding == BmpEncoding::Rle8 || header.encoding == BmpEncoding::Rle4) {
        return uint64_t(available) * kRunPixelsPerByte;
    }
    return uint64_t(available) * 8 / uint64_t(header.bitCount);
}

int outputBitCount(const BmpHeader& header) {
    if (header.bitCount <= 8) return 8;
    return header.masks.alpha != 0 ? 32 : 24;
}

}  // namespace

ImageData* loadBmpData(const uint8_t* data, size_t size) {
    BmpHeader header;
    if (!readBmpHeader(data, size, header)) return nullptr;
    const size_t available = header.pixelOffset < size ? size - header.pixelOffset : 0;
    const uint64_t pixelCount = uint64_t(header.width) * uint64_t(header.height);
    if (pixelCount > uint64_t(kBmpPixelsAlwaysAllowed) && pixelCount > pixelCapacity(header, available)) {
        return nullptr;
    }
    const int bitCount = outputBitCount(header);
    ImagePtr image(newImageData());
    if (!image || !allocatePixels(*image, header.width, header.height, bitCount)) return nullptr;
    // What the data never reaches: index 0, grey, or transparent.
    const uint8_t missing = bitCount == 24 ? kMissingGrey : 0;
    std::memset(image->bits.get(), missing, imageStride(*image) * size_t(image->height));
    const uint8_t* pixels = data + header.pixelOffset;
    if (header.encoding == BmpEncoding::Rle8 || header.encoding == BmpEncoding::Rle4) {
        decodeRuns(header, pixels, available, *image);
    } else {
        decodeRows(header, pixels, available, *image);
    }
    if (bitCount == 8) {
        std::copy(header.colours, header.colours + header.colourCount, image->bmiColors);
    } else if (bitCount == 24) {
        // The padding after each row's pixels is zero, as in every image.
        const size_t rowBytes = 3 * size_t(header.width);
        for (int y = 0; y < image->height; ++y) {
            std::memset(image->rows[y] + rowBytes, 0, imageStride(*image) - rowBytes);
        }
    } else {
        settleAlpha(*image, false);
    }
    return image.release();
}
