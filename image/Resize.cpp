/*
 * Resizes an image by running its rows through a row pass, which sets the height, and a column
 * pass, which sets the width. resizeImageInto chains the two with one scratch row between them,
 * and resizeImage wraps it for a newly allocated result. The four shrink and grow functions check
 * depth and direction, then run a single pass over a whole image. In each path the destination is
 * reset to its new size before the passes are initialised, and a failure from there on resets it
 * again.
 */
#include "image/Resize.h"

#include <cassert>
#include <cstring>
#include <memory>
#include <new>

#include "image/ResizeGrid.h"
#include "image/ResizePasses.h"

namespace {

bool hasDepth(const ImageData& image, int bitCount) {
    return imageBitCount(image) == bitCount && hasPixels(image);
}

bool isRowSource(const ImageData& image) {
    return hasDepth(image, 8) || hasDepth(image, 24) || hasDepth(image, 32);
}

// What the passes make of a source: 32 bits keep their alpha, anything else
// becomes 24 bits.
int resultBitCount(const ImageData& source) { return imageBitCount(source) == 32 ? 32 : 24; }
// Counts pixel bytes without padding. Widening before the multiplication keeps a long row from
// overflowing int.
size_t rowBytes(int bitCount, int width) { return size_t(bitCount / 8) * static_cast<size_t>(width); }

// Padding bytes of the rows we make are zero, so equal images compare equal.
void clearPadding(uint8_t* row, size_t usedBytes, size_t stride) {
    std::memset(row + usedBytes, 0, stride - usedBytes);
}

int runRowPass(const ImageData& source, int height, ImageData& destination) {
    // The destination is reset before the source rows are read, so sharing one record would
    // destroy the input.
    assert(&source != &destination);
    const int width = imageWidth(source);
    RowPass pass;
    const int bitCount = resultBitCount(source);
    if (!resetForPixels(destination, width, height, bitCount) || !pass.init(source, height, PixelKernel::Best)) {
        resetImageData(destination);
        return -1;
    }
    const size_t usedBytes = rowBytes(bitCount, width);
    const size_t stride = imageStride(destination);
    for (int y = 0; y < height; ++y) {
        uint8_t* out = destination.rows[y];
        bool isRepeat = false;
        const uint8_t* row = pass.next(out, isRepeat);
        // The pass may return a row held elsewhere instead of filling `out`. Just the pixel bytes
        // are copied, and the padding is zeroed separately.
        if (row != out) std::memcpy(out, row, usedBytes);
        clearPadding(out, usedBytes, stride);
    }
    return 0;
}

// Takes the channel count from the source depth, so callers must have ruled out 8 bits: colour
// table indices cannot be averaged.
int runColumnPass(const ImageData& source, int width, ImageData& destination) {
    assert(&source != &destination);
    ColumnPass pass;
    const int bitCount = imageBitCount(source);
    if (!resetForPixels(destination, width, source.height, bitCount) ||
        !pass.init(imageWidth(source), width, PixelKernel::Best, bitCount / 8)) {
        resetImageData(destination);
        return -1;
    }
    const size_t usedBytes = rowBytes(bitCount, width);
    const size_t stride = imageStride(destination);
    for (int y = 0; y < source.height; ++y) {
        pass.run(source.rows[y], destination.rows[y]);
        clearPadding(destination.rows[y], usedBytes, stride);
    }
    return 0;
}

}  // namespace

ImageData* resizeImage(const ImageData* source, int width, int height) {
    if (!source) return nullptr;
    ImagePtr result(newImageData());
    if (!result || !resizeImageInto(*source, width, height, *result)) return nullptr;
    // Until this release the ImagePtr owns the record and frees it on failure; afterwards the
    // caller owns it.
    return result.release();
}

// Each row of the row pass goes straight through the column pass. When the
// row pass repeats a row (an enlargement copying one source row into several
// cells), the column pass would repeat its output too, so that is copied.
bool resizeImageInto(const ImageData& source, int width, int height, ImageData& result, PixelKernel kernel) {
    assert(&source != &result);
    RowPass rows;
    ColumnPass columns;
    std::unique_ptr<uint8_t[]> scratch;  // one row of the row pass
    const int bitCount = resultBitCount(source);
    // An unsuitable source or size leaves `scratch` null, so the test below handles bad requests
    // and a failed allocation alike.
    if (isRowSource(source) && width >= 1 && height >= 1) {
        scratch.reset(new (std::nothrow) uint8_t[rowBytes(bitCount, imageWidth(source))]);
    }
    if (!scratch || !resetForPixels(result, width, height, bitCount) || !rows.init(source, height, kernel) ||
        !columns.init(imageWidth(source), width, kernel, bitCount / 8)) {
        resetImageData(result);
        return false;
    }
    const size_t usedBytes = rowBytes(bitCount, width);
    const size_t stride = imageStride(result);
    for (int y = 0; y < height; ++y) {
        bool isRepeat = false;
        const uint8_t* row = rows.next(scratch.get(), isRepeat);
        uint8_t* out = result.rows[y];
        if (isRepeat) {
            // Copies the full stride, zeroed padding included. This needs y of at least 1, so the
            // row pass must not flag its first row as a repeat.
            std::memcpy(out, result.rows[y - 1], stride);
        } else {
            columns.run(row, out);
            clearPadding(out, usedBytes, stride);
        }
    }
    return true;
}

// With a source of 10 rows, a height of 8 shrinks because 8 + 1 is below 10, while 9 is refused
// here and belongs to growRows.
int shrinkRows(const ImageData& source, int height, ImageData& destination) {
    if (!isRowSource(source) || height < 1 || !axisShrinks(source.height, height)) return -1;
    return runRowPass(source, height, destination);
}

// Accepts the sizes shrinkRows turns down for direction, including the unchanged height.
int growRows(const ImageData& source, int height, ImageData& destination) {
    if (!isRowSource(source) || height < 1 || axisShrinks(source.height, height)) return -1;
    return runRowPass(source, height, destination);
}

int shrinkColumns(const ImageData& source, int width, ImageData& destination) {
    if (!(hasDepth(source, 24) || hasDepth(source, 32)) || width < 1 || !axisShrinks(imageWidth(source), width)) {
        return -1;
    }
    return runColumnPass(source, width, destination);
}

int growColumns(const ImageData& source, int width, ImageData& destination) {
    if (!(hasDepth(source, 24) || hasDepth(source, 32)) || width < 1 || axisShrinks(imageWidth(source), width)) {
        return -1;
    }
    return runColumnPass(source, width, destination);
}

// An image of 400 x 300 in 200 x 200 has a fitted width of 400 * 200 / 300 = 266, which is not
// below 200, so the height becomes 300 * 200 / 400 = 150. A 300 x 400 image gives 150 and narrows
// the width instead. Truncation can bring a side to 0 for very elongated images.
void fitAspect(const ImageData& image, int& width, int& height) {
    const int64_t imageW = imageWidth(image);
    const int64_t imageH = image.height;
    if (imageW <= 0 || imageH <= 0) return;
    const int64_t fittedWidth = imageW * height / imageH;
    if (fittedWidth < width) {
        width = static_cast<int>(fittedWidth);
    } else {
        height = static_cast<int>(imageH * width / imageW);
    }
}
