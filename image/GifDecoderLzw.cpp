#include "image/GifDecoderLzw.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

namespace {

constexpr uint32_t kTableSize = 4096;  // codes have at most 12 bits
constexpr uint32_t kMaxCodeSize = 12;
constexpr uint32_t kStackSize = 4097;  // a string that needs more ends the image
// A code is read from at most three bytes, so from a minimum code size of 24
// on no code can equal the clear or the end code, and every larger size
// decodes alike: the first code that is not a clear code finds the table full.
constexpr int kWidestMinCodeSize = 24;
// Strings are copied 16 bytes at a time, writing up to 15 bytes past their end.
constexpr size_t kChunk = 16;

// Byte value i at index i, with room for one chunk read from the last entry,
// so that a one-pixel string is copied like any other.
struct IdentityBytes {
    uint8_t bytes[256 + kChunk];
    constexpr IdentityBytes() : bytes() {
        for (int i = 0; i < 256; ++i) bytes[i] = static_cast<uint8_t>(i);
    }
};
constexpr IdentityBytes kIdentity;

// Where the string of a code was already written: `length` bytes from
// `start`, in the identity bytes for a literal or in the pixels decoded so
// far. Only codes below the next free one are looked up; the clear and end
// codes among them have length 0.
struct StringCopy {
    const uint8_t* start;
    uint32_t length;
};

inline uint32_t loadLittleEndian32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Copies `length` bytes from `source`, which ends at or before `target`, so
// every byte the string needs is already final. Whole chunks are moved, so
// bytes past `length` receive junk that the next string overwrites.
inline void copyString(uint8_t* target, const uint8_t* source, uint32_t length) {
    for (uint32_t done = 0; done < length; done += kChunk) {
        uint8_t chunk[kChunk];
        std::memcpy(chunk, source + done, kChunk);
        std::memcpy(target + done, chunk, kChunk);
    }
}

// The string table keeps, for every code, its prefix code and last
// character; a string is the walk down that prefix chain, evaluated when the
// code is used. Walking it per pixel is slow, so while the stream is clean
// each code also keeps where its string already stands in the output and is
// copied from there. A stream is clean from a clear code (or its start)
// followed by a literal, until a code lies past the next free one. Other
// streams can reach empty entries or entries of an earlier table, whose
// strings changed since they were written out, so from such a code until the
// next clear code and literal every code walks its chain; that gives the same
// pixels for any stream, clean or not.
class LzwDecoder {
public:
    LzwDecoder(const uint8_t* codeData, size_t codeBytes, int minCodeSize, uint8_t* output,
               size_t outputSize);
    void run();

private:
    uint32_t readCode();
    bool runClean(uint32_t& pendingCode);
    void startString(uint32_t literal);
    bool decodeCode(uint32_t code);
    void clearTable();
    void growCodeSize();

    const uint8_t* codes;
    uint64_t bitEnd;  // codes starting here or later lie wholly past the data
    uint64_t bitPosition = 0;

    uint8_t* pixels;
    size_t pixelCount;
    size_t written = 0;

    uint32_t minSize;
    uint32_t clearCode, endCode, firstFree;
    uint32_t nextFree, codeSize, codeLimit, readMask;
    uint32_t previousCode = 0;
    uint8_t firstChar = 0;  // first pixel of the previous code's string

    bool isClean = false;
    size_t lastStart = 0;     // where the previous code's string was written
    uint32_t lastLength = 0;  // and its length

    uint16_t prefix[kTableSize];
    uint8_t suffix[kTableSize];
    StringCopy copies[kTableSize];
    uint8_t stack[kStackSize];
};

LzwDecoder::LzwDecoder(const uint8_t* codeData, size_t codeBytes, int minCodeSize,
                       uint8_t* output, size_t outputSize)
    : codes(codeData),
      bitEnd(uint64_t(codeBytes) * 8),
      pixels(output),
      pixelCount(outputSize),
      minSize(static_cast<uint32_t>(std::min(std::max(minCodeSize, 0), kWidestMinCodeSize))),
      clearCode(1u << minSize),
      endCode(clearCode + 1),
      firstFree(clearCode + 2) {
    std::memset(prefix, 0, sizeof prefix);
    std::memset(suffix, 0, sizeof suffix);
    for (uint32_t code = 0; code < std::min(firstFree, kTableSize); ++code) {
        copies[code] = {&kIdentity.bytes[code & 0xFF], code < clearCode ? 1u : 0u};
    }
    nextFree = firstFree;
    codeSize = minSize + 1;
    codeLimit = 1u << codeSize;
    readMask = codeLimit - 1;
}

// Least significant bit first, from at most three bytes. A code that starts
// past the data reads as 0; the padding covers one that straddles its end.
uint32_t LzwDecoder::readCode() {
    if (bitPosition >= bitEnd) return 0;
    const uint8_t* p = codes + (bitPosition >> 3);
    const uint32_t window = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    const uint32_t code = (window >> (bitPosition & 7)) & readMask;
    bitPosition += codeSize;
    return code;
}

void LzwDecoder::growCodeSize() {
    if (nextFree >= codeLimit && codeSize < kMaxCodeSize) {
        ++codeSize;
        codeLimit <<= 1;
        readMask = codeLimit - 1;
    }
}

void LzwDecoder::clearTable() {
    codeSize = minSize + 1;
    nextFree = firstFree;
    codeLimit = 1u << codeSize;
    readMask = codeLimit - 1;
}

// The first code of a fresh table is taken as a literal and defines no
// entry: there is no earlier string to extend.
void LzwDecoder::startString(uint32_t literal) {
    previousCode = literal;
    firstChar = static_cast<uint8_t>(literal & (clearCode - 1));
    pixels[written] = firstChar;
    // A code other than a literal right after a clear has no string of its
    // own in the output, so the copies cannot stand for it.
    isClean = literal < clearCode && minSize < kMaxCodeSize;
    lastStart = written;
    lastLength = 1;
    ++written;
}

// Decodes one code that is not the end code, exactly as the table says.
// Returns false when decoding of the image ends.
bool LzwDecoder::decodeCode(uint32_t code) {
    if (code == clearCode) {
        clearTable();
        startString(readCode());
        return true;
    }
    // A full table takes no more entries, yet an encoder may go on sending
    // 12-bit codes against it and clear only when it likes (a "deferred
    // clear"): each code is then decoded as the table stands. Such
    // streams are rare, so they take the exact path until the clear.
    const bool isTableFull = nextFree >= kTableSize;
    // A minimum code size of 12 or more leaves no room for a table at all:
    // its codes reach past it, and only a clear code goes on.
    if (isTableFull && codeSize > kMaxCodeSize) return false;
    if (isTableFull) isClean = false;

    if (isClean) firstChar = pixels[lastStart];
    const bool staysClean = isClean && code <= nextFree;
    uint32_t depth = 0;
    uint32_t current = code;
    if (current >= nextFree) {
        stack[depth++] = firstChar;
        current = previousCode;
    }
    while (current >= clearCode) {
        assert(current < kTableSize);
        if (depth == kStackSize) return false;
        stack[depth++] = suffix[current];
        current = prefix[current];
    }
    if (depth == kStackSize) return false;
    firstChar = static_cast<uint8_t>(current);
    stack[depth++] = firstChar;

    const size_t count = std::min<size_t>(depth, pixelCount - written);
    for (size_t i = 0; i < count; ++i) pixels[written + i] = stack[depth - 1 - i];

    if (!isTableFull) {
        prefix[nextFree] = static_cast<uint16_t>(previousCode);
        suffix[nextFree] = firstChar;
        if (staysClean) {
            copies[nextFree] = {pixels + lastStart, lastLength + 1};
            lastStart = written;
            lastLength = depth;
        } else {
            isClean = false;
        }
        ++nextFree;
        growCodeSize();
    }
    previousCode = code;
    written += count;
    return true;
}

// Decodes clean codes by copying, until a code needs the exact path (it is
// returned in `pendingCode`, already read) or the table fills up or the data
// runs out (false: the caller reads on itself). A clean string grows by at
// most one pixel per table entry, so none comes near the stack limit.
bool LzwDecoder::runClean(uint32_t& pendingCode) {
    uint64_t position = bitPosition;
    uint32_t size = codeSize;
    uint32_t mask = readMask;
    uint32_t free = nextFree;
    uint32_t limit = codeLimit;
    uint32_t previous = previousCode;
    size_t start = lastStart;
    uint32_t length = lastLength;
    size_t done = written;
    bool hasPending = false;

    while (position < bitEnd) {
        const uint32_t code = (loadLittleEndian32(codes + (position >> 3)) >> (position & 7)) & mask;
        uint8_t* target = pixels + done;
        const StringCopy copy = code < free ? copies[code] : StringCopy{nullptr, 0};
        uint32_t stringLength = copy.length;
        if (stringLength != 0) {
            if (stringLength + kChunk > pixelCount - done) {
                pendingCode = code;
                hasPending = true;
                position += size;
                break;
            }
            copyString(target, copy.start, stringLength);
        } else {
            // The code being defined right now: the previous string and its
            // own first pixel. Clear, end and any code past it go the exact way.
            if (code != free || length + 1 + kChunk > pixelCount - done) {
                pendingCode = code;
                hasPending = true;
                position += size;
                break;
            }
            copyString(target, pixels + start, length);
            target[length] = pixels[start];
            stringLength = length + 1;
        }
        position += size;
        prefix[free] = static_cast<uint16_t>(previous);
        suffix[free] = target[0];
        copies[free] = {pixels + start, length + 1};
        previous = code;
        start = done;
        length = stringLength;
        done += stringLength;
        if (++free >= limit) {
            if (size == kMaxCodeSize) break;  // full: the next code decides
            ++size;
            limit <<= 1;
            mask = limit - 1;
        }
    }

    bitPosition = position;
    codeSize = size;
    readMask = mask;
    nextFree = free;
    codeLimit = limit;
    previousCode = previous;
    lastStart = start;
    lastLength = length;
    written = done;
    return hasPending;
}

void LzwDecoder::run() {
    // Some encoders leave out the clear code a stream should start with. The
    // table is fresh either way, so the first code is read as the one after a
    // clear code would be.
    if (bitPosition < bitEnd) {
        const uint32_t first = readCode();
        if (first == endCode) {
            std::memset(pixels, 0, pixelCount);
            return;
        }
        if (first == clearCode) {
            decodeCode(first);
        } else {
            startString(first);
        }
    }
    while (written < pixelCount) {
        uint32_t code = 0;
        if (!(isClean && runClean(code))) {
            // The rest of the codes lie past the data and read as 0: each a
            // literal 0, which is what the unreached pixels get anyway.
            if (bitPosition >= bitEnd) break;
            code = readCode();
        }
        if (code == endCode) break;
        if (!decodeCode(code)) break;
    }
    std::memset(pixels + written, 0, pixelCount - written);
}

}  // namespace

size_t lzwPixelCapacity(size_t codeBytes, int minCodeSize) {
    // Every code is at least as wide as right after a clear code, and no code
    // gives more pixels than the output stack holds; a code that merely
    // starts inside the data counts whole.
    const uint64_t narrowest = std::min(std::max(minCodeSize, 0), kWidestMinCodeSize) + 1;
    const uint64_t codeCount = (uint64_t(codeBytes) * 8 + narrowest - 1) / narrowest;
    return static_cast<size_t>(std::min<uint64_t>(codeCount * kStackSize, std::numeric_limits<size_t>::max()));
}

void decodeLzw(const uint8_t* codes, size_t codeBytes, int minCodeSize, uint8_t* pixels,
               size_t pixelCount) {
    if (pixelCount == 0) return;
    LzwDecoder decoder(codes, codeBytes, minCodeSize, pixels, pixelCount);
    decoder.run();
}
