#include "image/TrueColor.h"

#include <gtest/gtest.h>

#include <vector>

#include "testsupport/ImageBuilders.h"

namespace {

std::vector<uint8_t> allBytes(const ImageData& image) {
    return std::vector<uint8_t>(image.bits.get(), image.bits.get() + imageStride(image) * size_t(image.height));
}

TEST(TrueColor, EightBitImageGivesItsTableColours) {
    const std::vector<Bgr> colours = {Bgr{1, 2, 3}, Bgr{40, 50, 60}, kWhite};
    ImagePtr source = image8(3, 2, {2, 0, 1, 1, 1, 0}, colours);
    source->reductionFactor = 4;
    ImagePtr copy(toTrueColor(*source));
    ASSERT_TRUE(copy);
    EXPECT_EQ(imageBitCount(*copy), 24);
    EXPECT_EQ(imageWidth(*copy), 3);
    EXPECT_EQ(copy->height, 2);
    EXPECT_EQ(copy->bmiHeader.biHeight, -2);
    EXPECT_EQ(copy->reductionFactor, 0);
    EXPECT_EQ(copy->hPalette.get(), nullptr);
    EXPECT_EQ(copy->rows[1] - copy->rows[0], 12);
    const std::vector<Bgr> expected = {kWhite, colours[0], colours[1], colours[1], colours[1], colours[0]};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(colourAt(*copy, x, y), expected[size_t(y) * 3 + size_t(x)]);
    }
    for (const RgbQuad& colour : copy->bmiColors) EXPECT_TRUE(colour.rgbBlue == 0 && colour.rgbRed == 0);
}

TEST(TrueColor, TwentyFourBitImageIsCopiedWithItsPadding) {
    for (int width : {1, 3, 4, 5}) {
        SCOPED_TRACE(width);
        ImagePtr source = randomBytes(width, 3, 24, uint32_t(width));
        ImagePtr copy(toTrueColor(*source));
        ASSERT_TRUE(copy);
        EXPECT_EQ(imageWidth(*copy), width);
        EXPECT_EQ(allBytes(*copy), allBytes(*source));
    }
}

// 300 rows, so that the ramp wraps after row 255; a width of 2 gives rows of
// 6 pixel bytes and 2 padding bytes, all of them grey.
TEST(TrueColor, OtherDepthsGiveAGreyRampDownTheRows) {
    ImagePtr source = randomBytes(2, 300, 16, 5);
    ImagePtr copy(toTrueColor(*source));
    ASSERT_TRUE(copy);
    EXPECT_EQ(imageBitCount(*copy), 24);
    ASSERT_EQ(copy->height, 300);
    for (int y = 0; y < 300; ++y) {
        for (int k = 0; k < 8; ++k) ASSERT_EQ(copy->rows[y][k], y % 256) << "row " << y << " byte " << k;
    }
}

// A 32-bit picture laid over black is its premultiplied colours: the alpha
// goes, the padding is zero.
TEST(TrueColor, ThirtyTwoBitImageGivesItsColoursOverBlack) {
    ImagePtr source = random32(3, 2, 9);
    ImagePtr copy(toTrueColor(*source));
    ASSERT_TRUE(copy);
    ASSERT_TRUE(hasShape(*copy, 3, 2, 24));
    EXPECT_EQ(visibleBytes(*copy), visibleBytes(*colourPart(*source)));
    for (int y = 0; y < 2; ++y) {
        for (int k = 9; k < 12; ++k) EXPECT_EQ(copy->rows[y][k], 0);
    }
}

TEST(TrueColor, NoPixelsGiveNoCopy) {
    ImageData empty;
    EXPECT_EQ(toTrueColor(empty), nullptr);
}

// 40,000 x 60,000 8-bit pixels would need 7.2 GB at 24 bits. The record only
// claims them: the copy must be refused before any row is read.
TEST(TrueColor, RefusesACopyPastTheBufferLimit) {
    ImagePtr source = distinctPixels8(1, 1);
    source->bmiHeader.biWidth = 40000;
    source->height = 60000;
    EXPECT_EQ(toTrueColor(*source), nullptr);
    source->height = 1;
}

}  // namespace
