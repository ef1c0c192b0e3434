#include "image/PngLoader.h"

#include <spng.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/Diagnostics.h"
#include "image/Alpha.h"
#include "image/GrowingRows.h"
#include "image/PngFastPath.h"
#include "image/PngUnfilter.h"

namespace {

// Deflate turns one compressed byte into at most 1032 (258-byte matches
// coded in two bits each, with a little slack): no file of `size` bytes
// holds more raw rows than this allows.
constexpr uint64_t kMostInflatedBytesPerByte = 1032;
// Text and profile chunks are never kept; the library may hold this much of
// them while it walks past.
constexpr size_t kChunkCacheBytes = size_t(16) << 20;

constexpr uint8_t kPaletteColourType = SPNG_COLOR_TYPE_INDEXED;
constexpr uint8_t kGreyColourType = SPNG_COLOR_TYPE_GRAYSCALE;
constexpr uint8_t kGreyGrey = 128;

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

// What the file becomes and in what form the library delivers it.
struct Layout {
    int format;          // SPNG_FMT_*
    int bitCount;        // of the image record, 32 while alpha is undecided
    uint8_t missing;     // the byte of a pixel no data reached
};

Layout chooseLayout(const spng_ihdr& header, bool hasTransparency) {
    const bool hasAlpha = hasTransparency || (header.color_type & 4) != 0;  // grey+alpha, colour+alpha
    if (hasAlpha) return {SPNG_FMT_RGBA8, 32, 0};
    if (header.color_type == kPaletteColourType) return {SPNG_FMT_PNG, 8, 0};
    // The library gives 8-bit grey only from up to 8 bits; 16-bit grey
    // comes as 24-bit colour.
    if (header.color_type == kGreyColourType && header.bit_depth <= 8) return {SPNG_FMT_G8, 8, kGreyGrey};
    return {SPNG_FMT_RGB8, 24, kGreyGrey};
}

// Bytes of one row as the library fills it: for a palette file the indices
// as stored, packed below 8 bits.
size_t deliveredRowBytes(const spng_ihdr& header, const Layout& layout) {
    if (layout.format == SPNG_FMT_PNG) return (size_t(header.width) * header.bit_depth + 7) / 8;
    return size_t(header.width) * size_t(layout.bitCount / 8);
}

// The library's red, green, blue (and alpha) become blue, green, red; packed
// palette indices become one byte each. Right to left, so it works in place.
void finishRow(const spng_ihdr& header, const Layout& layout, uint8_t* row) {
    const size_t width = header.width;
    if (layout.format == SPNG_FMT_PNG) {
        unpackSamples(row, width, header.bit_depth, 1);
    } else if (layout.bitCount != 8) {
        const size_t step = size_t(layout.bitCount / 8);
        for (size_t x = 0; x < width; ++x) std::swap(row[step * x], row[step * x + 2]);
    }
}

void setColours(spng_ctx* context, const Layout& layout, ImageData& image) {
    if (layout.bitCount != 8) return;
    if (layout.format == SPNG_FMT_G8) {
        for (int i = 0; i < kColourTableSize; ++i) {
            const uint8_t grey = static_cast<uint8_t>(i);
            image.bmiColors[i] = RgbQuad{grey, grey, grey, 0};
        }
        return;
    }
    spng_plte palette{};
    if (spng_get_plte(context, &palette) != 0) return;
    for (uint32_t i = 0; i < palette.n_entries && i < uint32_t(kColourTableSize); ++i) {
        image.bmiColors[i] = RgbQuad{palette.entries[i].blue, palette.entries[i].green, palette.entries[i].red, 0};
    }
}

void clearPadding(ImageData& image, size_t rowBytes, size_t rows) {
    const size_t stride = imageStride(image);
    for (size_t y = 0; y < rows; ++y) std::memset(image.rows[y] + rowBytes, 0, stride - rowBytes);
}

// Plain rows, top to bottom, into room that grows as they arrive. Returns
// the rows decoded.
size_t decodePlainRows(spng_ctx* context, const spng_ihdr& header, const Layout& layout, size_t dataBytes,
                       ImageData& image) {
    const size_t stride = imageStride(image);
    const size_t delivered = deliveredRowBytes(header, layout);
    size_t capacity = 0;
    size_t heldRows = 0;
    while (heldRows < header.height) {
        if (heldRows == capacity) {
            capacity = nextRowCapacity(heldRows, header.height, stride, dataBytes);
            if (!growRowBuffer(image, stride, heldRows, capacity)) break;
        }
        const int status = spng_decode_row(context, image.rows[heldRows], delivered);
        if (status != 0 && status != SPNG_EOI) break;
        finishRow(header, layout, image.rows[heldRows]);
        ++heldRows;
        if (status == SPNG_EOI) break;
    }
    return heldRows;
}

// Interlaced rows come pass by pass, each written where it belongs in a
// picture allocated whole and filled with `missing` first. Returns whether
// any row arrived.
bool decodeInterlacedRows(spng_ctx* context, const spng_ihdr& header, const Layout& layout, ImageData& image) {
    std::memset(image.bits.get(), layout.missing, imageStride(image) * size_t(image.height));
    const size_t delivered = deliveredRowBytes(header, layout);
    bool hasRows = false;
    for (;;) {
        spng_row_info info{};
        if (spng_get_row_info(context, &info) != 0) break;
        const int status = spng_decode_row(context, image.rows[info.row_num], delivered);
        if (status != 0 && status != SPNG_EOI) break;
        hasRows = true;
        if (status == SPNG_EOI) break;
    }
    return hasRows;
}

// The form of a file the fast way takes (not interlaced, no transparency
// chunk; 8 bits a sample, or grey and palette packed below), no channels for
// any other.
PlainPngForm fastPathForm(const spng_ihdr& header, const Layout& layout) {
    const int bits = header.bit_depth;
    const bool isPackable = bits == 1 || bits == 2 || bits == 4 || bits == 8;
    const PlainPngForm none{0, 8, false};
    if (header.interlace_method != 0 || !isPackable) return none;
    switch (header.color_type) {
    case kGreyColourType:
        return layout.format == SPNG_FMT_G8 ? PlainPngForm{1, bits, true} : none;
    case kPaletteColourType:
        return layout.format == SPNG_FMT_PNG ? PlainPngForm{1, bits, false} : none;
    case SPNG_COLOR_TYPE_TRUECOLOR:
        return bits == 8 && layout.format == SPNG_FMT_RGB8 ? PlainPngForm{3, 8, false} : none;
    case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
        return bits == 8 ? PlainPngForm{4, 8, false} : none;
    default:
        return none;
    }
}

bool claimsMoreThanDataHolds(const spng_ihdr& header, size_t size) {
    const uint64_t rowBytes = (uint64_t(header.width) * header.bit_depth * 4 + 7) / 8 + 1;
    return uint64_t(header.height) * rowBytes > uint64_t(size) * kMostInflatedBytesPerByte;
}

}  // namespace

ImageData* loadPngData(const uint8_t* data, size_t size) { return loadPngDataVia(data, size, PngRoute::Fastest); }

ImageData* loadPngDataVia(const uint8_t* data, size_t size, PngRoute route) {
    Context context(spng_ctx_new(0));
    if (!context) return nullptr;
    spng_set_chunk_limits(context.get(), size, kChunkCacheBytes);
    if (spng_set_png_buffer(context.get(), data, size) != 0) return nullptr;
    spng_ihdr header{};
    if (spng_get_ihdr(context.get(), &header) != 0) return nullptr;
    spng_trns transparency{};
    const Layout layout = chooseLayout(header, spng_get_trns(context.get(), &transparency) == 0);
    const size_t stride = strideFor(header.width, layout.bitCount);
    if (stride == 0 || header.height > kMaxPixelBytes / stride) return nullptr;
    if (claimsMoreThanDataHolds(header, size)) return nullptr;
    const bool isInterlaced = header.interlace_method != 0;

    ImagePtr image(newImageData());
    if (!image) return nullptr;
    image->bmiHeader.biWidth = static_cast<int32_t>(header.width);
    image->bmiHeader.biBitCount = static_cast<uint16_t>(layout.bitCount);
    if (isInterlaced && !allocatePixels(*image, header.width, header.height, layout.bitCount)) return nullptr;
    const int flags = SPNG_DECODE_PROGRESSIVE | (layout.format == SPNG_FMT_RGBA8 ? SPNG_DECODE_TRNS : 0);
    const int status = spng_decode_image(context.get(), nullptr, 0, layout.format, flags);
    if (status != 0) {
        writeDiagnostic(DiagnosticStream::Error, "png: %s\n", spng_strerror(status));
        return nullptr;
    }
    // The colours before the rows: once past the image data the library
    // answers nothing more when a chunk after it is damaged.
    setColours(context.get(), layout, *image);
    const PlainPngForm fastForm =
        route == PngRoute::LibraryOnly ? PlainPngForm{0, 8, false} : fastPathForm(header, layout);
    const bool isFast = fastForm.channels != 0 && decodePlainPng(data, size, header.height, fastForm, *image);
    if (route == PngRoute::FastOnly && !isFast) return nullptr;
    size_t rows = header.height;  // all of them when the fast way took the file
    if (isInterlaced) {
        if (!decodeInterlacedRows(context.get(), header, layout, *image)) return nullptr;
        // Packed palette rows become indices only now: until its last pass
        // the library keeps writing packed pixels into a row.
        for (size_t y = 0; y < rows; ++y) finishRow(header, layout, image->rows[y]);
    } else if (!isFast) {
        rows = decodePlainRows(context.get(), header, layout, size, *image);
        if (rows == 0) return nullptr;
    }
    image->height = static_cast<int32_t>(rows);
    image->bmiHeader.biHeight = -image->height;
    const size_t rowBytes = size_t(header.width) * size_t(layout.bitCount / 8);
    clearPadding(*image, rowBytes, rows);
    if (layout.bitCount == 32) settleAlpha(*image, isFast);
    return image.release();
}
