#include "image/PngFastPath.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "image/Alpha.h"
#include "image/PngUnfilter.h"

namespace {

constexpr size_t kSignatureBytes = 8;
constexpr size_t kChunkFrameBytes = 12;  // length, type, checksum

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};
using Decompressor = std::unique_ptr<libdeflate_decompressor, DecompressorDeleter>;

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Where the image data chunks, which follow each other, lie in the file.
struct ImageDataChunks {
    size_t firstAt = 0;  // the first one's length field
    size_t endAt = 0;    // just past the last one
    size_t contentBytes = 0;
};

// False when a chunk is cut short, an image data chunk's checksum (over
// type and contents) is wrong, or there is none.
bool findImageData(const uint8_t* data, size_t size, ImageDataChunks& chunks) {
    for (size_t at = kSignatureBytes; at <= size && size - at >= kChunkFrameBytes;) {
        const size_t length = bigEndian(data + at);
        if (length > size - at - kChunkFrameBytes) return false;
        const uint8_t* type = data + at + 4;
        if (std::memcmp(type, "IDAT", 4) != 0) {
            if (chunks.endAt != 0) return true;
        } else {
            if (libdeflate_crc32(0, type, 4 + length) != bigEndian(type + 4 + length)) return false;
            if (chunks.endAt == 0) chunks.firstAt = at;
            chunks.contentBytes += length;
            chunks.endAt = at + kChunkFrameBytes + length;
        }
        at += kChunkFrameBytes + length;
    }
    return chunks.endAt != 0;
}

// The chunks' contents, joined: the one zlib stream they carry.
void joinImageData(const uint8_t* data, const ImageDataChunks& chunks, uint8_t* joined) {
    for (size_t at = chunks.firstAt; at < chunks.endAt;) {
        const size_t length = bigEndian(data + at);
        std::memcpy(joined, data + at + 8, length);
        joined += length;
        at += kChunkFrameBytes + length;
    }
}

// The picture's bits with room for the filtered rows at their end: the
// larger of the pixels and the filtered rows. Row y of the picture starts
// at y * stride, its filtered bytes at `filteredAt` + y * (rowBytes + 1) + 1;
// with the filtered rows flush with the end, the picture's row never starts
// past its filtered bytes (where stride exceeds rowBytes + 1, the filtered
// rows start that much per row further in), and, as a stride is never less
// than rowBytes + 1 where it exceeds rowBytes, never reaches the next row's
// filter type: rows unfiltered top to bottom, packed samples spread, only
// ever overwrite filtered bytes already read.
struct SharedBuffer {
    std::unique_ptr<uint8_t[]> bits;
    size_t filteredAt;
};

SharedBuffer sharedBuffer(size_t stride, size_t rowBytes, size_t height) {
    const size_t filteredBytes = height * (rowBytes + 1);
    const size_t bufferBytes = std::max(height * stride, filteredBytes);
    return {std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bufferBytes]), bufferBytes - filteredBytes};
}

void premultiplyRow(uint8_t* row, size_t rowBytes) {
    for (size_t x = 0; x < rowBytes; x += 4) {
        const uint8_t alpha = row[x + 3];
        if (alpha == 255) continue;
        for (size_t c = 0; c < 3; ++c) row[x + c] = premultiplied(row[x + c], alpha);
    }
}

// Each filtered row (its filter type, then `rowBytes` bytes) into the
// image's row, against the row before it as stored. With alpha, a row's
// colours are multiplied by it once the row below no longer needs them
// straight, while the row is still in the cache. Packed samples are
// unfiltered byte by byte, kept packed as the row above the next, and then
// spread to a byte each in place.
bool unfilterRows(const uint8_t* filtered, size_t rowBytes, size_t height, const PlainPngForm& form, ImageData& image) {
    const std::unique_ptr<uint8_t[]> storedAbove(new (std::nothrow) uint8_t[rowBytes]());
    if (!storedAbove) return false;
    const uint8_t* above = storedAbove.get();
    const bool hasAlpha = form.channels == 4;
    const bool isPacked = form.bitsPerSample < 8;
    const size_t width = size_t(imageWidth(image));
    const unsigned largestSample = (1u << form.bitsPerSample) - 1;
    const uint8_t scale = static_cast<uint8_t>(form.isGrey ? 255 / largestSample : 1);
    for (size_t y = 0; y < height; ++y, filtered += rowBytes + 1) {
        uint8_t* row = image.rows[y];
        if (!unfilterRow(filtered[0], filtered + 1, above, row, rowBytes, form.channels)) return false;
        if (isPacked) {
            std::memcpy(storedAbove.get(), row, rowBytes);
            unpackSamples(row, width, form.bitsPerSample, scale);
        } else {
            if (hasAlpha && y > 0) premultiplyRow(image.rows[y - 1], rowBytes);
            above = row;
        }
    }
    if (hasAlpha) premultiplyRow(image.rows[height - 1], rowBytes);
    return true;
}

}  // namespace

bool decodePlainPng(const uint8_t* data, size_t size, size_t height, const PlainPngForm& form, ImageData& image) {
    const size_t stride = imageStride(image);
    if (stride == 0 || height == 0 || height > kMaxPixelBytes / stride) return false;
    const size_t rowBytes = (size_t(imageWidth(image)) * size_t(form.channels) * size_t(form.bitsPerSample) + 7) / 8;
    const size_t filteredBytes = height * (rowBytes + 1);  // at most kMaxPixelBytes + height

    ImageDataChunks chunks;
    if (!findImageData(data, size, chunks)) return false;
    // The stream of a single chunk is inflated where it lies.
    const uint8_t* stream = data + chunks.firstAt + 8;
    std::unique_ptr<uint8_t[]> joined;
    if (chunks.endAt - chunks.firstAt != kChunkFrameBytes + chunks.contentBytes) {
        joined.reset(new (std::nothrow) uint8_t[chunks.contentBytes]);
        if (!joined) return false;
        joinImageData(data, chunks, joined.get());
        stream = joined.get();
    }
    SharedBuffer buffer = sharedBuffer(stride, rowBytes, height);
    std::unique_ptr<uint8_t*[]> rows(new (std::nothrow) uint8_t*[height]);
    Decompressor decompressor(libdeflate_alloc_decompressor());
    if (!buffer.bits || !rows || !decompressor) return false;
    uint8_t* filtered = buffer.bits.get() + buffer.filteredAt;
    // Without a place for the inflated size, anything but exactly
    // filteredBytes is a failure.
    if (libdeflate_zlib_decompress(decompressor.get(), stream, chunks.contentBytes, filtered, filteredBytes, nullptr) !=
        LIBDEFLATE_SUCCESS) {
        return false;
    }
    joined.reset();
    for (size_t y = 0; y < height; ++y) rows[y] = buffer.bits.get() + y * stride;
    image.bits = std::move(buffer.bits);
    image.rows = std::move(rows);
    if (!unfilterRows(filtered, rowBytes, height, form, image)) {
        image.bits.reset();
        image.rows.reset();
        return false;
    }
    return true;
}
