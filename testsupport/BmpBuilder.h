#pragma once
#include <cstdint>
#include <vector>

// Writes BMP files for tests from a readable description:
//
//   BmpBuilder(3, 2, 8).colours({{0, 0, 0}, {255, 255, 255}})
//                      .rows({{0, 1, 0}, {1, 0, 1}}).bytes();
//
// Rows are given in file order (the bottom row first unless topDown()),
// their pixel bytes as stored but without the padding to four bytes, which
// the builder adds. pixelData() gives the bytes after the headers instead,
// as they are (run-length data). The file and bitmap headers are filled
// from the description; the offset to the pixels is right after the colour
// table unless told otherwise.
class BmpBuilder {
public:
    enum class Header { Core, Info, Version4, Version5 };
    // Colour-table entries, blue, green, red as BMP stores them.
    struct Entry {
        uint8_t blue, green, red;
    };

    BmpBuilder(int32_t pixelsWide, int32_t pixelsHigh, uint16_t bitsPerPixel)
        : width(pixelsWide), height(pixelsHigh), bitCount(bitsPerPixel) {}
    BmpBuilder& header(Header kind);
    BmpBuilder& topDown();
    BmpBuilder& compression(uint32_t value);
    // Red, green, blue and alpha masks: after a 40-byte header (three, or
    // four with compression 6), or in the fields of a longer one.
    BmpBuilder& masks(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha = 0);
    BmpBuilder& colours(const std::vector<Entry>& entries);
    BmpBuilder& coloursUsed(uint32_t count);
    BmpBuilder& rows(const std::vector<std::vector<uint8_t>>& storedRows);
    BmpBuilder& pixelData(const std::vector<uint8_t>& bytes);
    BmpBuilder& pixelOffset(uint32_t offset);
    std::vector<uint8_t> bytes() const;

private:
    int32_t width, height;
    uint16_t bitCount;
    Header kind = Header::Info;
    bool isTopDown = false;
    uint32_t compressionValue = 0;
    bool hasMasks = false;
    uint32_t maskValues[4] = {};
    std::vector<Entry> table;
    uint32_t usedCount = 0;
    std::vector<uint8_t> pixels;
    bool hasOffset = false;
    uint32_t offset = 0;
};
