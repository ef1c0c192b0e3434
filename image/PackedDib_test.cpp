#include "image/PackedDib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/BmpBuilder.h"
#include "testsupport/ImageBuilders.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Header = BmpBuilder::Header;

// What the clipboard holds of a BMP file: everything after the 14-byte
// file header.
Bytes packed(const Bytes& file) { return Bytes(file.begin() + 14, file.end()); }

ImagePtr decode(const Bytes& dib) { return ImagePtr(loadPackedDib(dib.data(), dib.size())); }

uint32_t field32(const Bytes& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// Blue, green, red (and alpha) of the pixel at (x, y), y counted from the top.
Bytes storedPixel(const ImageData& image, int x, int y) {
    const size_t bytes = size_t(imageBitCount(image) / 8);
    const uint8_t* at = image.rows[y] + bytes * size_t(x);
    return Bytes(at, at + bytes);
}

}  // namespace

// The forms pictures come on the clipboard in: the 40-byte header with
// 24-bit pixels either way up, 32 bits with three masks after the header,
// and the version 5 header with an alpha mask, as bitfields and as plain
// pixels. Two pixels wide and two high: the top row is the first pixels
// stored only in the top-down cases.
TEST(PackedDib, ReadsTheClipboardsBitmaps) {
    struct Case {
        const char* name;
        uint16_t bitCount;
        Header header;
        bool isTopDown;
        uint32_t compression;
        uint32_t masks[4];
        Bytes firstStoredRow, secondStoredRow;
        Bytes topLeft, bottomRight;  // as the image keeps them: blue, green, red (, alpha premultiplied)
    };
    const Case cases[] = {
        {"24-bit bottom-up", 24, Header::Info, false, 0, {},
         {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {7, 8, 9}, {4, 5, 6}},
        {"24-bit top-down", 24, Header::Info, true, 0, {},
         {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {1, 2, 3}, {10, 11, 12}},
        {"32-bit, three masks after the header, red low", 32, Header::Info, false, 3, {0xFF, 0xFF00, 0xFF0000, 0},
         {1, 2, 3, 0, 4, 5, 6, 0}, {7, 8, 9, 0, 10, 11, 12, 0}, {9, 8, 7}, {6, 5, 4}},
        {"32-bit version 5 bitfields with alpha", 32, Header::Version5, false, 3,
         {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
         {10, 20, 30, 255, 200, 100, 50, 128}, {1, 2, 3, 255, 4, 5, 6, 255}, {1, 2, 3, 255}, {100, 50, 25, 128}},
        {"32-bit version 5 plain pixels, alpha mask, top-down", 32, Header::Version5, true, 0,
         {0, 0, 0, 0xFF000000},
         {0, 0, 0, 0, 9, 9, 9, 255}, {1, 1, 1, 255, 2, 2, 2, 255}, {0, 0, 0, 0}, {2, 2, 2, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BmpBuilder builder(2, 2, c.bitCount);
        builder.header(c.header).compression(c.compression).rows({c.firstStoredRow, c.secondStoredRow});
        if (c.isTopDown) builder.topDown();
        if (c.masks[0] || c.masks[3]) builder.masks(c.masks[0], c.masks[1], c.masks[2], c.masks[3]);
        const ImagePtr image = decode(packed(builder.bytes()));
        ASSERT_TRUE(image);
        ASSERT_EQ(imageSize(*image), (Size{2, 2}));
        EXPECT_EQ(storedPixel(*image, 0, 0), c.topLeft);
        EXPECT_EQ(storedPixel(*image, 1, 1), c.bottomRight);
    }
}

// Clipboard data is another program's: a header cut short, one longer than
// the format defines, or one whose size field claims more than there is,
// gives no picture.
TEST(PackedDib, RefusesHeadersItCannotTrust) {
    const Bytes good = packed(BmpBuilder(2, 2, 24).rows({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}).bytes());
    ASSERT_TRUE(decode(good));
    Bytes oversized = good;
    oversized[0] = 200;  // no bitmap header is 200 bytes long
    Bytes claimsMore = packed(BmpBuilder(2, 2, 32).header(Header::Version5).rows({{}, {}}).bytes());
    claimsMore.resize(100);  // the 124-byte header, cut
    Bytes tooShortToSay = {40, 0};
    Bytes zeroWidth = good;
    zeroWidth[4] = 0;
    const struct {
        const char* name;
        Bytes dib;
    } cases[] = {
        {"empty", {}},
        {"two bytes", tooShortToSay},
        {"40-byte header cut at 39", Bytes(good.begin(), good.begin() + 39)},
        {"header of 200 bytes", oversized},
        {"version 5 header cut at 100", claimsMore},
        {"zero width", zeroWidth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decode(c.dib));
    }
    EXPECT_EQ(loadPackedDib(nullptr, 10), nullptr);
}

// The copy's bitmap states its form in the header, keeps the rows
// bottom-up with straight colours, and reads back as the picture it came
// from, alpha and all.
TEST(PackedDib, WritesAVersion5BitmapWithAlpha) {
    const uint8_t topBgra[4] = {50, 25, 0, 128};  // premultiplied: straight blue 100, green 50
    ImagePtr picture = uniform32(3, 2, topBgra);
    ASSERT_TRUE(picture);
    for (int x = 0; x < 3; ++x) {
        uint8_t* bottom = picture->rows[1] + 4 * x;
        bottom[0] = 1, bottom[1] = 2, bottom[2] = 3, bottom[3] = 255;
    }
    const Bytes dib = packDibV5(*picture);
    ASSERT_EQ(dib.size(), kVersion5HeaderBytes + 3 * 2 * 4);
    EXPECT_EQ(field32(dib, 0), kVersion5HeaderBytes);
    EXPECT_EQ(field32(dib, 4), 3u);
    EXPECT_EQ(field32(dib, 8), 2u);  // positive: bottom-up
    EXPECT_EQ(field32(dib, 16), 3u);  // BI_BITFIELDS
    EXPECT_EQ(field32(dib, 52), 0xFF000000u);
    EXPECT_EQ(Bytes(dib.begin() + kVersion5HeaderBytes, dib.begin() + kVersion5HeaderBytes + 4),
              (Bytes{1, 2, 3, 255}));
    EXPECT_EQ(Bytes(dib.end() - 4, dib.end()), (Bytes{100, 50, 0, 128}));

    for (const ImagePtr& original : {std::move(picture), random32(7, 5, 9), random24(5, 3, 2)}) {
        const Bytes copy = packDibV5(*original);
        const ImagePtr back = decode(copy);
        ASSERT_TRUE(back);
        EXPECT_EQ(imageBitCount(*back), imageBitCount(*original));
        EXPECT_EQ(visibleBytes(*back), visibleBytes(*original));
    }
}
