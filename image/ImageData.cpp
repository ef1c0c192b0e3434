/*
 * Creates, clears and fills image records. allocatePixels checks a shape through strideFor, builds
 * a buffer with its row table and hands both to adoptPixels, which writes the header.
 * resetForPixels clears the record first, then either takes that same path or puts the old buffer
 * back. Exhausted memory shows as null or false, not as an exception, so callers must test the
 * result.
 */
#include "image/ImageData.h"

#include <new>

ImageData* newImageData() {
    auto* image = new (std::nothrow) ImageData();
    if (!image) return nullptr;
    image->bmiHeader.biSize = kBitmapHeaderSize;
    image->bmiHeader.biPlanes = 1;
    return image;
}

void freeImageData(ImageData* image) { delete image; }

void resetImageData(ImageData& image) {
    image.bits.reset();
    image.rows.reset();
    image.hPalette.reset();
    image.boardCopy.reset();
    image.height = 0;
    image.reductionFactor = 0;
    image.bmiHeader = BitmapInfoHeader{};
    image.bmiHeader.biSize = kBitmapHeaderSize;
    image.bmiHeader.biPlanes = 1;
    for (RgbQuad& colour : image.bmiColors) colour = RgbQuad{};
}

void adoptPixels(ImageData& image, std::unique_ptr<uint8_t[]> bits, std::unique_ptr<uint8_t*[]> rows,
                 int64_t width, int64_t height, int bitCount) {
    image.bits = std::move(bits);
    image.rows = std::move(rows);
    image.height = static_cast<int32_t>(height);
    image.bmiHeader.biWidth = static_cast<int32_t>(width);
    // To Windows a negative biHeight means a top-down bitmap, which is how the row table is laid
    // out.
    image.bmiHeader.biHeight = -static_cast<int32_t>(height);
    image.bmiHeader.biBitCount = static_cast<uint16_t>(bitCount);
}

size_t strideFor(int64_t width, int bitCount) {
    if (width <= 0 || bitCount <= 0) return 0;
    const uint64_t bytesPerPixel = static_cast<uint64_t>(bitCount) / 8;
    // Bounding the width first keeps the product below from overflowing.
    if (static_cast<uint64_t>(width) > kMaxPixelBytes / 4) return 0;
    const uint64_t rowBytes = static_cast<uint64_t>(width) * bytesPerPixel;
    // Five 24-bit pixels take 15 bytes and are padded to 16; 32-bit rows are multiples of 4
    // already.
    const uint64_t stride = bitCount == 32 ? rowBytes : (rowBytes + 3) / 4 * 4;
    return stride > kMaxPixelBytes ? 0 : static_cast<size_t>(stride);
}

bool allocatePixels(ImageData& image, int64_t width, int64_t height, int bitCount) {
    image.boardCopy.reset();  // new pixels, a new picture to lay over the board
    image.bits.reset();
    image.rows.reset();
    const size_t stride = strideFor(width, bitCount);
    // Dividing the limit avoids a height * stride product that could overflow; the zero test must
    // come first, as stride is the divisor.
    if (stride == 0 || height <= 0 || static_cast<uint64_t>(height) > kMaxPixelBytes / stride) {
        return false;
    }
    const size_t rowCount = static_cast<size_t>(height);
    std::unique_ptr<uint8_t[]> bits(new (std::nothrow) uint8_t[stride * rowCount]);
    std::unique_ptr<uint8_t*[]> rows(new (std::nothrow) uint8_t*[rowCount]);
    if (!bits || !rows) return false;
    for (size_t i = 0; i < rowCount; ++i) rows[i] = bits.get() + i * stride;

    adoptPixels(image, std::move(bits), std::move(rows), width, height, bitCount);
    return true;
}

bool resetForPixels(ImageData& image, int64_t width, int64_t height, int bitCount) {
    // The shape has to be compared before resetImageData zeroes the header, and the buffers moved
    // out before it would free them.
    const bool isSameShape = hasShape(image, width, height, bitCount);
    std::unique_ptr<uint8_t[]> bits = std::move(image.bits);
    std::unique_ptr<uint8_t*[]> rows = std::move(image.rows);
    resetImageData(image);
    if (!isSameShape) {
        bits.reset();  // the old buffer goes before the new one comes
        rows.reset();
        return allocatePixels(image, width, height, bitCount);
    }
    adoptPixels(image, std::move(bits), std::move(rows), width, height, bitCount);
    return true;
}
