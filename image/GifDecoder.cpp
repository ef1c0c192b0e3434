#include "image/GifDecoder.h"

#include <cassert>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "base/Diagnostics.h"
#include "base/FileBytes.h"
#include "image/GifDecoderLzw.h"

namespace {

constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kPlainTextLabel = 0x01;
// The plain-text extension's first block is skipped as at least this long,
// whatever its length byte says.
constexpr size_t kPlainTextHeaderBytes = 12;

// The colours of a file without a global colour table, repeated over all 256
// entries; as blue, green, red.
const RgbQuad kDefaultColours[16] = {
    {0, 0, 0, 0},         {128, 0, 0, 0},       {0, 128, 0, 0},       {128, 128, 0, 0},
    {0, 0, 128, 0},       {128, 0, 128, 0},     {0, 128, 128, 0},     {200, 200, 200, 0},
    {100, 100, 100, 0},   {255, 100, 100, 0},   {100, 255, 100, 0},   {255, 255, 100, 0},
    {100, 100, 255, 0},   {255, 100, 255, 0},   {100, 255, 255, 0},   {255, 255, 255, 0},
};

// Walks the file's bytes front to back. Reading past the end yields zeros and
// skipping stops there, so a truncated file is noticed in one place.
class ByteCursor {
public:
    ByteCursor(const uint8_t* bytes, size_t size) : data(bytes), length(size) {}
    bool atEnd() const { return position >= length; }
    size_t offset() const { return position; }
    uint8_t byte() { return position < length ? data[position++] : 0; }
    unsigned littleEndian16() {
        const unsigned low = byte();
        return low | unsigned(byte()) << 8;
    }
    void skip(size_t count) { position += count < length - position ? count : length - position; }

    // Data sub-blocks: a length byte n and n bytes, until a length byte 0.
    void skipSubBlocks() {
        while (!atEnd()) {
            const uint8_t count = byte();
            if (count == 0) return;
            skip(count);
        }
    }
    // The bytes the sub-blocks from here hold (as far as the data goes).
    size_t subBlockBytes() const {
        size_t total = 0;
        size_t at = position;
        while (at < length) {
            const size_t count = data[at++];
            if (count == 0) break;
            const size_t present = count < length - at ? count : length - at;
            total += present;
            at += present;
        }
        return total;
    }
    // Joins the sub-blocks' bytes into `target`, subBlockBytes() long.
    void readSubBlocks(uint8_t* target) {
        while (!atEnd()) {
            const size_t count = byte();
            if (count == 0) return;
            const size_t present = count < length - position ? count : length - position;
            std::memcpy(target, data + position, present);
            target += present;
            position += present;
        }
    }

private:
    const uint8_t* data;
    size_t length;
    size_t position = 0;
};

// Reads 2^(bits + 1) red, green, blue entries into `colours`, or skips them
// when `colours` is null.
void readColourTable(ByteCursor& cursor, unsigned bits, RgbQuad* colours) {
    const size_t count = size_t(2) << bits;
    if (!colours) {
        cursor.skip(3 * count);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        colours[i].rgbRed = cursor.byte();
        colours[i].rgbGreen = cursor.byte();
        colours[i].rgbBlue = cursor.byte();
        colours[i].rgbReserved = 0;
    }
}

// The signature, the logical screen descriptor and the global colour table.
// `colours`, when given, receives the global table or the default colours.
bool readScreen(ByteCursor& cursor, RgbQuad* colours) {
    char signature[6];
    for (char& c : signature) c = static_cast<char>(cursor.byte());
    const bool isGif87a = std::memcmp(signature, "GIF87a", 6) == 0;
    if (!isGif87a && std::memcmp(signature, "GIF89a", 6) != 0) return false;
    cursor.skip(4);  // the screen size plays no part
    const uint8_t flags = cursor.byte();
    cursor.byte();  // background colour, not used
    const uint8_t aspect = cursor.byte();
    if (aspect != 0 && isGif87a) return false;  // GIF87a reserved the byte as zero
    if (flags & 0x80) {
        readColourTable(cursor, flags & 7u, colours);
    } else if (colours) {
        for (int i = 0; i < kColourTableSize; ++i) colours[i] = kDefaultColours[i % 16];
    }
    return true;
}

void skipExtension(ByteCursor& cursor) {
    if (cursor.byte() == kPlainTextLabel && !cursor.atEnd()) {
        const size_t count = cursor.byte();
        cursor.skip(count > kPlainTextHeaderBytes ? count : kPlainTextHeaderBytes);
    }
    cursor.skipSubBlocks();
}

enum class BlockKind { Image, Trailer, Unknown, EndOfData };

struct Block {
    BlockKind kind;
    uint8_t type;
    size_t offset;
};

// Skips extensions up to the next image descriptor, the trailer, a byte of
// no known block type or the end of the data.
Block nextBlock(ByteCursor& cursor) {
    for (;;) {
        if (cursor.atEnd()) return {BlockKind::EndOfData, 0, cursor.offset()};
        const size_t offset = cursor.offset();
        const uint8_t type = cursor.byte();
        if (type == kExtensionIntroducer) {
            skipExtension(cursor);
        } else if (type == kImageSeparator) {
            return {BlockKind::Image, type, offset};
        } else if (type == kTrailer) {
            return {BlockKind::Trailer, type, offset};
        } else {
            return {BlockKind::Unknown, type, offset};
        }
    }
}

struct ImageDescriptor {
    unsigned width;
    unsigned height;
    bool isInterlaced;
};

// The descriptor after the separator; a local colour table overwrites the
// first entries of `colours`, or is skipped when `colours` is null.
ImageDescriptor readImageDescriptor(ByteCursor& cursor, RgbQuad* colours) {
    cursor.skip(4);  // the position plays no part
    ImageDescriptor descriptor{};
    descriptor.width = cursor.littleEndian16();
    descriptor.height = cursor.littleEndian16();
    const uint8_t packed = cursor.byte();
    descriptor.isInterlaced = (packed & 0x40) != 0;
    if (packed & 0x80) readColourTable(cursor, packed & 7u, colours);
    return descriptor;
}

void skipImage(ByteCursor& cursor) {
    readImageDescriptor(cursor, nullptr);
    cursor.byte();  // minimum code size
    cursor.skipSubBlocks();
}

// Spreads rows decoded one after the other into rows of `stride` bytes, from
// the last row up so it can be done in place, and zeroes the padding.
void spreadRows(ImageData& image, size_t width, size_t stride) {
    for (size_t row = static_cast<size_t>(image.height); row-- > 0;) {
        uint8_t* target = image.bits.get() + row * stride;
        std::memmove(target, image.bits.get() + row * width, width);
        std::memset(target + width, 0, stride - width);
    }
}

// Moves the rows of an interlaced image, stored in data order, to their
// places: first every 8th row from 0, then every 8th from 4, every 4th from
// 2, every 2nd from 1. A pass that starts below the image holds no row. The
// rows move in place, one cycle of the permutation at a time with one row in
// hand, so a large image never needs a second buffer of its size.
void deinterlace(ImageData& image, size_t stride) {
    static const int kPassStart[4] = {0, 4, 2, 1};
    static const int kPassStep[4] = {8, 8, 4, 2};
    const size_t height = static_cast<size_t>(image.height);
    std::vector<size_t> place;  // data row k belongs in image row place[k]
    place.reserve(height);
    for (int pass = 0; pass < 4; ++pass) {
        for (int row = kPassStart[pass]; row < image.height; row += kPassStep[pass]) {
            place.push_back(static_cast<size_t>(row));
        }
    }
    assert(place.size() == height);
    std::vector<bool> isPlaced(height);
    std::vector<uint8_t> carried(stride);
    std::vector<uint8_t> displaced(stride);
    for (size_t start = 0; start < height; ++start) {
        if (isPlaced[start]) continue;
        // Until a row is placed, image row j still holds data row j.
        std::memcpy(carried.data(), image.rows[start], stride);
        size_t dataRow = start;
        do {
            uint8_t* target = image.rows[place[dataRow]];
            std::memcpy(displaced.data(), target, stride);
            std::memcpy(target, carried.data(), stride);
            carried.swap(displaced);
            isPlaced[place[dataRow]] = true;
            dataRow = place[dataRow];
        } while (dataRow != start);
    }
}

bool readImage(ByteCursor& cursor, ImageData& image) {
    const ImageDescriptor descriptor = readImageDescriptor(cursor, image.bmiColors);
    if (descriptor.width == 0 || descriptor.height == 0) return false;
    const int minCodeSize = cursor.byte();
    const size_t width = descriptor.width;
    const size_t height = descriptor.height;
    const size_t pixelCount = width * height;  // both below 65536

    // A picture of ordinary size is allocated whatever its data holds, so a
    // truncated file still shows its decoded part above index 0. A larger one
    // must be a size its data could fill: a few hundred bytes claiming 30000 x
    // 30000 pixels would otherwise cost gigabytes and seconds for a picture of
    // nearly nothing but index 0.
    const size_t codeBytes = cursor.subBlockBytes();
    if (pixelCount > size_t(kGifPixelsAlwaysAllowed) && pixelCount > lzwPixelCapacity(codeBytes, minCodeSize)) {
        return false;
    }
    std::unique_ptr<uint8_t[]> codes(new (std::nothrow) uint8_t[codeBytes + kLzwCodePadding]);
    if (!codes) {
        writeDiagnostic(DiagnosticStream::Decoder, "not enough memory to rasterize gif file");
        return false;
    }
    cursor.readSubBlocks(codes.get());
    std::memset(codes.get() + codeBytes, 0, kLzwCodePadding);

    if (!allocatePixels(image, descriptor.width, descriptor.height, 8)) {
        writeDiagnostic(DiagnosticStream::Decoder, "couldn't malloc 'pic8'");
        return false;
    }
    const size_t stride = imageStride(image);
    decodeLzw(codes.get(), codeBytes, minCodeSize, image.bits.get(), pixelCount);
    if (stride != width) spreadRows(image, width, stride);
    if (descriptor.isInterlaced) deinterlace(image, stride);
    return true;
}

void resetRecord(ImageData& image) {
    resetImageData(image);
    image.bmiHeader.biBitCount = 8;
}

bool failDecode(ImageData& image) {
    resetRecord(image);
    return false;
}

}  // namespace

bool decodeGif(const uint8_t* data, int length, ImageData& image) {
    resetRecord(image);
    if (!data || length <= 0) return false;
    ByteCursor cursor(data, static_cast<size_t>(length));
    if (!readScreen(cursor, image.bmiColors)) return failDecode(image);

    bool isDecoded = false;
    for (;;) {
        const Block block = nextBlock(cursor);
        if (block.kind == BlockKind::EndOfData || block.kind == BlockKind::Trailer) break;
        if (block.kind == BlockKind::Unknown) {
            if (!isDecoded) return failDecode(image);
            writeDiagnostic(DiagnosticStream::Decoder, "Unknown block type (0x%02x) at offset 0x%lx", block.type,
                     static_cast<unsigned long>(block.offset));
            break;
        }
        if (isDecoded) {
            skipImage(cursor);
            continue;
        }
        if (!readImage(cursor, image)) return failDecode(image);
        isDecoded = true;
        // Nothing after the first image can change the result: only a stray
        // byte would be reported. An animation of hundreds of frames is
        // walked to its end only when somebody listens for that report.
        if (!isDiagnosticStreamHeard(DiagnosticStream::Decoder)) break;
    }
    return isDecoded ? true : failDecode(image);
}

ImageData* loadGifData(const uint8_t* data, int length) {
    ImagePtr image(newImageData());
    if (!image || !decodeGif(data, length, *image)) return nullptr;
    return image.release();
}

ImageData* loadGifFile(const char* path) {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, bytes) || bytes.empty() || bytes.size() > INT_MAX) return nullptr;
    return loadGifData(bytes.data(), static_cast<int>(bytes.size()));
}

bool findGifImageSize(const uint8_t* data, int length, int& width, int& height) {
    if (!data || length <= 0) return false;
    ByteCursor cursor(data, static_cast<size_t>(length));
    if (!readScreen(cursor, nullptr)) return false;
    if (nextBlock(cursor).kind != BlockKind::Image) return false;
    const ImageDescriptor descriptor = readImageDescriptor(cursor, nullptr);
    width = static_cast<int>(descriptor.width);
    height = static_cast<int>(descriptor.height);
    return width > 0 && height > 0;
}

