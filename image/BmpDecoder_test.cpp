#include "image/BmpDecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "image/Alpha.h"
#include "testsupport/BmpBuilder.h"
#include "testsupport/ImageOracle.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Rows = std::vector<Bytes>;
using Header = BmpBuilder::Header;

ImagePtr decode(const Bytes& file) { return ImagePtr(loadBmpData(file.data(), file.size())); }

// Random stored rows of `bytesPerRow` bytes; every fourth byte 255 when
// `opaqueFourth`, so 32-bit pixels without an alpha mask mean the same to
// every reader.
Rows randomRows(int height, size_t bytesPerRow, uint32_t seed, bool opaqueFourth = false) {
    std::mt19937 random(seed);
    Rows rows(static_cast<size_t>(height), Bytes(bytesPerRow, 0));
    for (Bytes& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) row[i] = opaqueFourth && i % 4 == 3 ? 255 : uint8_t(random());
    }
    return rows;
}

std::vector<BmpBuilder::Entry> randomColours(int count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<BmpBuilder::Entry> colours(static_cast<size_t>(count));
    for (auto& c : colours) c = {uint8_t(random()), uint8_t(random()), uint8_t(random())};
    return colours;
}

}  // namespace

// Every plain depth and header, both row orders and the bitfield layouts,
// compared pixel for pixel with stb_image's reading of the same file. The
// 16-bit channels are scaled by rounding here and by repeating bits there,
// which differ by at most one. (stb_image misplaces the colour table after
// the 12-byte header and refuses four-mask bitfields: those are checked by
// hand below.)
TEST(BmpDecoder, DecodesPlainPixelsAsAnIndependentReader) {
    struct Case {
        const char* name;
        uint16_t bitCount;
        Header header;
        bool isTopDown;
        uint32_t compression;
        uint32_t masks[4];
        int expectedBitCount;
    };
    const Case cases[] = {
        {"1-bit", 1, Header::Info, false, 0, {}, 8},
        {"4-bit", 4, Header::Info, false, 0, {}, 8},
        {"4-bit top-down", 4, Header::Info, true, 0, {}, 8},
        {"8-bit", 8, Header::Info, false, 0, {}, 8},
        {"8-bit version 5", 8, Header::Version5, false, 0, {}, 8},
        {"16-bit 5-5-5", 16, Header::Info, false, 0, {}, 24},
        {"16-bit 5-6-5 bitfields", 16, Header::Info, false, 3, {0xF800, 0x07E0, 0x001F, 0}, 24},
        {"16-bit 5-6-5 top-down", 16, Header::Info, true, 3, {0xF800, 0x07E0, 0x001F, 0}, 24},
        {"24-bit", 24, Header::Info, false, 0, {}, 24},
        {"24-bit top-down", 24, Header::Info, true, 0, {}, 24},
        {"24-bit core header", 24, Header::Core, false, 0, {}, 24},
        {"32-bit", 32, Header::Info, false, 0, {}, 24},
        {"32-bit bitfields, red low", 32, Header::Info, false, 3, {0xFF, 0xFF00, 0xFF0000, 0}, 24},
        {"32-bit version 4 alpha", 32, Header::Version4, false, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 32},
        {"32-bit version 5 alpha top-down", 32, Header::Version5, true, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
         32},
    };
    const int width = 13;  // padding in every depth
    const int height = 5;
    uint32_t seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t rowBytes = (size_t(width) * c.bitCount + 7) / 8;
        BmpBuilder builder(width, height, c.bitCount);
        builder.header(c.header).compression(c.compression);
        builder.rows(randomRows(height, rowBytes, ++seed, c.bitCount == 32 && c.masks[3] == 0));
        if (c.isTopDown) builder.topDown();
        if (c.compression != 0) builder.masks(c.masks[0], c.masks[1], c.masks[2], c.masks[3]);
        if (c.header != Header::Info && c.compression == 0 && c.bitCount == 32) builder.masks(0, 0, 0, 0);
        if (c.bitCount <= 8) builder.colours(randomColours(1 << c.bitCount, ++seed));
        const Bytes file = builder.bytes();

        const ImagePtr image = decode(file);
        ASSERT_TRUE(image);
        EXPECT_EQ(imageBitCount(*image), c.expectedBitCount);
        const OraclePixels oracle = decodeWithStb(file);
        ASSERT_EQ(oracle.width, width);
        ASSERT_EQ(oracle.height, height);
        expectSamePixels(*image, oracle, c.bitCount == 16 ? 1 : 0);
    }
}

// The oldest header: three-byte colour-table entries.
TEST(BmpDecoder, ReadsTheCoreHeadersColourTable) {
    const ImagePtr image = decode(BmpBuilder(3, 1, 1).header(Header::Core).colours({{1, 2, 3}, {4, 5, 6}})
                                      .rows({{0xA0}}).bytes());
    ASSERT_TRUE(image);
    ASSERT_TRUE(hasShape(*image, 3, 1, 8));
    EXPECT_EQ(Bytes(image->rows[0], image->rows[0] + 3), (Bytes{1, 0, 1}));
    EXPECT_EQ(image->bmiColors[0].rgbBlue, 1);
    EXPECT_EQ(image->bmiColors[1].rgbRed, 6);
}

// Runs as the format defines them, each case small enough to check by eye.
// Rows are listed top first; the file stores the bottom row first.
TEST(BmpDecoder, DecodesRuns) {
    struct Case {
        const char* name;
        uint16_t bitCount;
        Bytes data;
        std::vector<uint8_t> topDownIndices;  // 4 x 2
    };
    const Case cases[] = {
        {"runs fill rows", 8, {4, 7, 0, 0, 4, 3, 0, 1}, {3, 3, 3, 3, 7, 7, 7, 7}},
        {"literal pixels, padded", 8, {0, 3, 1, 2, 3, 0, 1, 9, 0, 0, 0, 1}, {0, 0, 0, 0, 1, 2, 3, 9}},
        {"a move skips pixels", 8, {1, 5, 0, 2, 2, 1, 1, 6, 0, 1}, {0, 0, 0, 6, 5, 0, 0, 0}},
        {"a run past the edge is cut", 8, {9, 4, 0, 0, 1, 8, 0, 1}, {8, 0, 0, 0, 4, 4, 4, 4}},
        {"the end of the data ends the picture", 8, {2, 4}, {0, 0, 0, 0, 4, 4, 0, 0}},
        {"literal pixels cut short", 8, {0, 4, 1, 2}, {0, 0, 0, 0, 1, 2, 0, 0}},
        {"4-bit runs alternate", 4, {4, 0x12, 0, 0, 3, 0xAB, 0, 1}, {10, 11, 10, 0, 1, 2, 1, 2}},
        {"4-bit literal pixels", 4, {0, 3, 0x45, 0x60, 0, 1}, {0, 0, 0, 0, 4, 5, 6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImagePtr image = decode(BmpBuilder(4, 2, c.bitCount)
                                          .compression(c.bitCount == 8 ? 1 : 2)
                                          .colours(randomColours(1 << c.bitCount, 3))
                                          .pixelData(c.data)
                                          .bytes());
        ASSERT_TRUE(image);
        ASSERT_EQ(imageBitCount(*image), 8);
        std::vector<uint8_t> indices;
        for (int y = 0; y < 2; ++y) indices.insert(indices.end(), image->rows[y], image->rows[y] + 4);
        EXPECT_EQ(indices, c.topDownIndices);
    }
}

TEST(BmpDecoder, RefusesHeadersItCannotRead) {
    const Bytes good = BmpBuilder(2, 2, 24).rows(randomRows(2, 6, 1)).bytes();
    ASSERT_TRUE(decode(good));
    auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        Bytes file = good;
        for (size_t i = 0; i < bytes.size(); ++i) file[at + i] = bytes[i];
        return file;
    };
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"no signature", patched(0, {'B', 'A'})},
        {"header of an unknown size", patched(14, {20})},
        {"zero width", patched(18, {0, 0, 0, 0})},
        {"zero height", patched(22, {0, 0, 0, 0})},
        {"depth 2", patched(28, {2})},
        {"run-length with 24 bits", patched(30, {1})},
        {"bitfields with 24 bits", patched(30, {3})},
        {"embedded JPEG", patched(30, {4})},
        {"top-down runs", BmpBuilder(2, 2, 8).compression(1).topDown().pixelData({0, 1}).bytes()},
        {"header cut short", Bytes(good.begin(), good.begin() + 40)},
        {"only the file header", Bytes(good.begin(), good.begin() + 14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decode(c.file));
    }
}

// A file that ends early shows what it holds; the missing rows (the top
// ones, as rows are stored bottom first) are grey, or transparent when the
// file has alpha.
TEST(BmpDecoder, ShowsWhatATruncatedFileHolds) {
    const Rows rows = randomRows(4, 9, 5);
    Bytes file = BmpBuilder(3, 4, 24).rows(rows).bytes();
    file.resize(file.size() - 12 - 5);  // the top row and part of the next missing
    const ImagePtr image = decode(file);
    ASSERT_TRUE(image);
    ASSERT_TRUE(hasShape(*image, 3, 4, 24));
    for (int y = 0; y < 4; ++y) {
        const Bytes expected = y >= 2 ? rows[size_t(3 - y)] : Bytes(9, 128);
        EXPECT_EQ(Bytes(image->rows[y], image->rows[y] + 9), expected) << "row " << y;
    }

    Bytes alphaFile = BmpBuilder(2, 2, 32).header(Header::Version5).masks(0xFF0000, 0xFF00, 0xFF, 0xFF000000)
                          .rows({{1, 2, 3, 255, 4, 5, 6, 255}}).bytes();
    const ImagePtr alphaImage = decode(alphaFile);
    ASSERT_TRUE(alphaImage);
    ASSERT_TRUE(hasShape(*alphaImage, 2, 2, 32));
    EXPECT_EQ(Bytes(alphaImage->rows[0], alphaImage->rows[0] + 8), Bytes(8, 0));
    EXPECT_EQ(Bytes(alphaImage->rows[1], alphaImage->rows[1] + 8), (Bytes{1, 2, 3, 255, 4, 5, 6, 255}));
}

// A claim is paid for only as far as the data could fill it.
TEST(BmpDecoder, RefusesAHugeClaimItsDataCannotFill) {
    struct Case {
        const char* name;
        int32_t width, height;
        uint16_t bitCount;
        uint32_t compression;
        size_t dataBytes;
        bool isDecoded;
    };
    const Case cases[] = {
        {"30000 square, 24-bit, a kilobyte", 30000, 30000, 24, 0, 1024, false},
        {"30000 square, run-length, a kilobyte", 30000, 30000, 8, 1, 1024, false},
        {"one row of 2^31 pixels", INT32_MAX, 1, 1, 0, 1024, false},
        {"4096 square, a kilobyte: ordinary size", 4096, 4096, 8, 0, 1024, true},
        {"5000 x 4000, 1-bit, all its data", 5000, 4000, 1, 0, 5000 / 8 * 4000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = BmpBuilder(c.width, c.height, c.bitCount)
                               .compression(c.compression)
                               .colours(randomColours(c.bitCount == 1 ? 2 : 4, 1))
                               .pixelData(Bytes(c.dataBytes, 0))
                               .bytes();
        EXPECT_EQ(decode(file) != nullptr, c.isDecoded);
    }
}

// Alpha makes a 32-bit image only when some pixel is not fully opaque; its
// colours are then premultiplied.
TEST(BmpDecoder, KeepsAlphaOnlyWhenItShows) {
    const auto file = [](const Bytes& pixels) {
        return BmpBuilder(2, 1, 32).header(Header::Version5).masks(0xFF0000, 0xFF00, 0xFF, 0xFF000000)
            .rows({pixels}).bytes();
    };
    const ImagePtr opaque = decode(file({10, 20, 30, 255, 40, 50, 60, 255}));
    ASSERT_TRUE(opaque);
    ASSERT_TRUE(hasShape(*opaque, 2, 1, 24));
    EXPECT_EQ(Bytes(opaque->rows[0], opaque->rows[0] + 8), (Bytes{10, 20, 30, 40, 50, 60, 0, 0}));

    const ImagePtr translucent = decode(file({10, 20, 30, 255, 200, 100, 60, 128}));
    ASSERT_TRUE(translucent);
    ASSERT_TRUE(hasShape(*translucent, 2, 1, 32));
    EXPECT_EQ(Bytes(translucent->rows[0], translucent->rows[0] + 8), (Bytes{10, 20, 30, 255, 100, 50, 30, 128}));

    // Four masks after the 40-byte header, alpha in the low byte.
    const ImagePtr alphaLow = decode(BmpBuilder(1, 1, 32).compression(6).masks(0xFF000000, 0xFF0000, 0xFF00, 0xFF)
                                         .rows({{64, 200, 100, 50}}).bytes());
    ASSERT_TRUE(alphaLow);
    ASSERT_TRUE(hasShape(*alphaLow, 1, 1, 32));
    EXPECT_EQ(Bytes(alphaLow->rows[0], alphaLow->rows[0] + 4), (Bytes{50, 25, 13, 64}));
}
