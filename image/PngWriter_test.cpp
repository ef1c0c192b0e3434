#include "image/PngWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/PngLoader.h"
#include "testsupport/ImageBuilders.h"
#include "testsupport/ImageOracle.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Byte 25 of a PNG file: the colour type in its header chunk.
constexpr size_t kColourTypeOffset = 25;
constexpr uint8_t kTrueColour = 2;
constexpr uint8_t kTrueColourAlpha = 6;

ImagePtr translucentPixel() {
    const uint8_t bgra[4] = {10, 60, 90, 128};
    return uniform32(1, 1, bgra);
}

}  // namespace

// Every depth the windows show, odd widths (rows that are no multiple of
// four bytes) and a single pixel: the file our own loader reads back holds
// exactly the picture, the colours with alpha back in their premultiplied
// form, and stb_image, an independent reader, sees the same pixels.
TEST(PngWriter, RoundTripsThroughTheLoader) {
    struct Case {
        std::string name;
        ImagePtr image;
        uint8_t colourType;
    };
    Case cases[] = {
        {"32-bit 13x7", random32(13, 7, 1), kTrueColourAlpha},
        {"32-bit 1x1", translucentPixel(), kTrueColourAlpha},
        {"32-bit 3x1", random32(3, 1, 2), kTrueColourAlpha},
        {"24-bit 5x3", random24(5, 3, 3), kTrueColour},
        {"24-bit 1x1", uniform24(1, 1, kRed), kTrueColour},
        {"24-bit 1x9", random24(1, 9, 4), kTrueColour},
        {"8-bit 7x4", random8(7, 4, 5), kTrueColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.image);
        const Bytes file = encodePng(*c.image);
        ASSERT_GT(file.size(), kColourTypeOffset);
        EXPECT_EQ(file[kColourTypeOffset], c.colourType);

        const ImagePtr loaded(loadPngData(file.data(), file.size()));
        ASSERT_TRUE(loaded);
        const int width = imageWidth(*c.image);
        ASSERT_EQ(imageSize(*loaded), imageSize(*c.image));
        if (imageBitCount(*c.image) == 8) {
            for (int y = 0; y < c.image->height; ++y) {
                for (int x = 0; x < width; ++x) EXPECT_EQ(colourAt(*loaded, x, y), colourAt(*c.image, x, y));
            }
        } else {
            EXPECT_EQ(imageBitCount(*loaded), imageBitCount(*c.image));
            EXPECT_EQ(visibleBytes(*loaded), visibleBytes(*c.image));
        }
        expectSamePixels(*c.image, decodeWithStb(file));
    }
}

TEST(PngWriter, WritesNothingForAPictureWithoutPixels) {
    const ImagePtr empty(newImageData());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(encodePng(*empty).empty());
}
