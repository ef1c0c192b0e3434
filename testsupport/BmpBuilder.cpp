/*
 * Assembles a BMP file in memory from settings collected by chained setters. The setters store
 * values and may come in any order, except that rows() and pixelData() each replace the pixels the
 * other left. bytes() does the layout: it builds the info header and colour table first, because
 * their size decides the pixel offset that the file header in front of them must state. Width,
 * height and bit count are not compared with the pixels, so a description may contradict itself.
 */
#include "testsupport/BmpBuilder.h"

namespace {

// Lowest byte first, and bits above the asked width are dropped: 0x1234 in 2 bytes becomes 34 12.
void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t headerBytes(BmpBuilder::Header kind) {
    switch (kind) {
    case BmpBuilder::Header::Core: return 12;
    case BmpBuilder::Header::Info: return 40;
    case BmpBuilder::Header::Version4: return 108;
    case BmpBuilder::Header::Version5: return 124;
    }
    return 40;
}

}  // namespace

BmpBuilder& BmpBuilder::header(Header value) {
    kind = value;
    return *this;
}
BmpBuilder& BmpBuilder::topDown() {
    isTopDown = true;
    return *this;
}
BmpBuilder& BmpBuilder::compression(uint32_t value) {
    compressionValue = value;
    return *this;
}
BmpBuilder& BmpBuilder::masks(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    hasMasks = true;
    maskValues[0] = red;
    maskValues[1] = green;
    maskValues[2] = blue;
    maskValues[3] = alpha;
    return *this;
}
BmpBuilder& BmpBuilder::colours(const std::vector<Entry>& entries) {
    table = entries;
    return *this;
}
BmpBuilder& BmpBuilder::coloursUsed(uint32_t count) {
    usedCount = count;
    return *this;
}
BmpBuilder& BmpBuilder::rows(const std::vector<std::vector<uint8_t>>& storedRows) {
    pixels.clear();
    for (const std::vector<uint8_t>& row : storedRows) {
        pixels.insert(pixels.end(), row.begin(), row.end());
        // Earlier rows already end on a multiple of four, so rounding the total pads just this
        // row: 3 bytes grow to 4, and 4 stay 4.
        pixels.resize((pixels.size() + 3) / 4 * 4, 0);
    }
    return *this;
}
BmpBuilder& BmpBuilder::pixelData(const std::vector<uint8_t>& bytes) {
    pixels = bytes;
    return *this;
}
BmpBuilder& BmpBuilder::pixelOffset(uint32_t value) {
    hasOffset = true;
    offset = value;
    return *this;
}

std::vector<uint8_t> BmpBuilder::bytes() const {
    const uint32_t infoBytes = headerBytes(kind);
    const bool isCore = kind == Header::Core;
    std::vector<uint8_t> info;
    put(info, infoBytes, 4);
    if (isCore) {
        put(info, static_cast<uint32_t>(width), 2);
        put(info, static_cast<uint32_t>(height), 2);
        put(info, 1, 2);
        put(info, bitCount, 2);
    } else {
        put(info, static_cast<uint32_t>(width), 4);
        // A negative height marks rows stored from the top. The core header above ignores
        // topDown().
        put(info, static_cast<uint32_t>(isTopDown ? -height : height), 4);
        put(info, 1, 2);
        put(info, bitCount, 2);
        put(info, compressionValue, 4);
        put(info, static_cast<uint32_t>(pixels.size()), 4);
        put(info, 2835, 4);  // 72 dots per inch
        put(info, 2835, 4);
        put(info, usedCount, 4);
        put(info, 0, 4);
        const int maskCount = kind != Header::Info ? 4 : (compressionValue == 6 ? 4 : 3);
        if (hasMasks || kind != Header::Info) {
            for (int i = 0; i < maskCount; ++i) put(info, maskValues[i], 4);
        }
        // A Version4 header has reached 56 bytes here and grows to 108. An Info header followed by
        // masks is already longer than its 40 bytes and must not be cut back.
        info.resize(info.size() > infoBytes ? info.size() : infoBytes, 0);  // colour space fields: zero
    }
    for (const Entry& entry : table) {
        info.push_back(entry.blue);
        info.push_back(entry.green);
        info.push_back(entry.red);
        // Core tables have three bytes per entry, the others a fourth reserved one.
        if (!isCore) info.push_back(0);
    }
    // 14 is the size of the file header: an Info header with two colours puts the pixels at 14 +
    // 40 + 8 = 62.
    const uint32_t pixelStart = hasOffset ? offset : static_cast<uint32_t>(14 + info.size());
    std::vector<uint8_t> file = {'B', 'M'};
    put(file, static_cast<uint32_t>(pixelStart + pixels.size()), 4);
    put(file, 0, 4);
    put(file, pixelStart, 4);
    file.insert(file.end(), info.begin(), info.end());
    // A larger offset leaves a zero-filled gap. A smaller one never cuts into the tables.
    file.resize(pixelStart > file.size() ? pixelStart : file.size(), 0);
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}
