#include "image/BmpHeader.h"

#include <algorithm>
#include <cstring>

namespace {

// Header sizes: the oldest (OS/2 1.x) header, then the Windows one and its
// successors, which only add fields at the end.
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kRgbMasksHeaderBytes = 52;   // the 40 bytes and three masks
constexpr uint32_t kAlphaMaskHeaderBytes = 56;  // and the alpha mask
constexpr uint32_t kVersion4HeaderBytes = 108;  // colour space added
constexpr uint32_t kLargestHeaderBytes = 124;   // the fifth version
constexpr size_t kFileHeaderBytes = 14;

constexpr uint32_t kCompressionRgb = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kCompressionRle4 = 2;
constexpr uint32_t kCompressionBitfields = 3;
constexpr uint32_t kCompressionAlphaBitfields = 6;

// Reads little-endian fields front to back; past the end it yields zeros and
// notes that the data fell short.
class FieldReader {
public:
    FieldReader(const uint8_t* bytes, size_t size, size_t start) : data(bytes), length(size), position(start) {}
    bool isShort() const { return hasRunOut; }
    size_t offset() const { return position; }
    void moveTo(size_t offset) { position = offset; }
    uint32_t field(int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= uint32_t(byte()) << (8 * i);
        return value;
    }

private:
    uint8_t byte() {
        if (position >= length) {
            hasRunOut = true;
            return 0;
        }
        return data[position++];
    }
    const uint8_t* data;
    size_t length;
    size_t position;
    bool hasRunOut = false;
};

BmpMasks defaultMasks(int bitCount) {
    if (bitCount == 16) return {0x7C00, 0x03E0, 0x001F, 0};  // five bits each
    return {0xFF0000, 0xFF00, 0xFF, 0};
}

bool readEncoding(uint32_t compression, int bitCount, BmpEncoding& encoding) {
    switch (compression) {
    case kCompressionRgb:
        encoding = BmpEncoding::Rgb;
        return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
               bitCount == 32;
    case kCompressionRle8:
        encoding = BmpEncoding::Rle8;
        return bitCount == 8;
    case kCompressionRle4:
        encoding = BmpEncoding::Rle4;
        return bitCount == 4;
    case kCompressionBitfields:
    case kCompressionAlphaBitfields:
        encoding = BmpEncoding::Bitfields;
        return bitCount == 16 || bitCount == 32;
    default:
        return false;  // embedded JPEG or PNG, or the OS/2 codes
    }
}

// The three or four masks that follow a 40-byte header, or sit inside a
// longer one.
void readMasks(FieldReader& reader, bool hasAlpha, BmpMasks& masks) {
    masks.red = reader.field(4);
    masks.green = reader.field(4);
    masks.blue = reader.field(4);
    if (hasAlpha) masks.alpha = reader.field(4);
}

void readColours(FieldReader& reader, int count, int entryBytes, BmpHeader& header) {
    header.colourCount = count;
    for (int i = 0; i < count; ++i) {
        RgbQuad& colour = header.colours[i];
        colour.rgbBlue = static_cast<uint8_t>(reader.field(1));
        colour.rgbGreen = static_cast<uint8_t>(reader.field(1));
        colour.rgbRed = static_cast<uint8_t>(reader.field(1));
        colour.rgbReserved = 0;
        if (entryBytes == 4) reader.field(1);
    }
}

}  // namespace

bool readBmpHeader(const uint8_t* data, size_t size, BmpHeader& header) {
    header = BmpHeader{};
    if (!data || size < kBmpMinimumHeaderBytes || data[0] != 'B' || data[1] != 'M') return false;
    FieldReader reader(data, size, 10);
    const uint32_t pixelOffset = reader.field(4);
    const uint32_t headerBytes = reader.field(4);
    const bool isCore = headerBytes == kCoreHeaderBytes;
    if (!isCore && (headerBytes < kInfoHeaderBytes || headerBytes > kLargestHeaderBytes)) return false;

    uint32_t compression = kCompressionRgb;
    uint32_t coloursUsed = 0;
    if (isCore) {
        header.width = reader.field(2);
        header.height = reader.field(2);
        reader.field(2);  // planes
        header.bitCount = static_cast<int>(reader.field(2));
    } else {
        header.width = static_cast<int32_t>(reader.field(4));
        const int32_t height = static_cast<int32_t>(reader.field(4));
        header.isTopDown = height < 0;
        header.height = header.isTopDown ? -int64_t(height) : height;
        reader.field(2);  // planes
        header.bitCount = static_cast<int>(reader.field(2));
        compression = reader.field(4);
        reader.field(4);  // image size
        reader.field(4);  // resolution
        reader.field(4);
        coloursUsed = reader.field(4);
        reader.field(4);  // important colours
    }
    if (reader.isShort() || header.width <= 0 || header.height <= 0) return false;
    if (!readEncoding(compression, header.bitCount, header.encoding)) return false;
    if (header.isTopDown && header.encoding != BmpEncoding::Rgb && header.encoding != BmpEncoding::Bitfields) {
        return false;  // runs are defined bottom-up only
    }

    if (header.bitCount == 16 || header.bitCount == 32) {
        header.masks = defaultMasks(header.bitCount);
        // The 64-byte OS/2 header has other fields where these have masks.
        const bool hasOwnMasks = headerBytes == kRgbMasksHeaderBytes || headerBytes == kAlphaMaskHeaderBytes ||
                                 headerBytes >= kVersion4HeaderBytes;
        if (hasOwnMasks) {
            // A long header carries the masks itself; its alpha mask counts
            // even for plain pixels, where the others keep their defaults.
            BmpMasks own;
            readMasks(reader, headerBytes >= kAlphaMaskHeaderBytes, own);
            if (header.encoding == BmpEncoding::Bitfields) header.masks = own;
            header.masks.alpha = own.alpha;
        } else if (header.encoding == BmpEncoding::Bitfields) {
            readMasks(reader, compression == kCompressionAlphaBitfields, header.masks);
        }
    }
    const size_t headerEnd = kFileHeaderBytes + headerBytes;
    if (headerBytes > kInfoHeaderBytes || header.encoding != BmpEncoding::Bitfields) reader.moveTo(headerEnd);

    if (header.bitCount <= 8) {
        // The table fills the space up to the pixels at most, and never more
        // than the depth can index.
        const int entryBytes = isCore ? 3 : 4;
        const int indexable = 1 << header.bitCount;
        int count = coloursUsed == 0 || coloursUsed > uint32_t(indexable) ? indexable : int(coloursUsed);
        if (pixelOffset > reader.offset()) {
            count = static_cast<int>(std::min<size_t>(count, (pixelOffset - reader.offset()) / entryBytes));
        }
        readColours(reader, count, entryBytes, header);
    }
    if (reader.isShort()) return false;
    // Writers that leave the offset zero or point it into the headers mean
    // the pixels that follow the colour table.
    header.pixelOffset = pixelOffset >= reader.offset() ? pixelOffset : reader.offset();
    return true;
}
