#include "iconbar/ScaledStrip.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/ImageBuilders.h"

// At a whole factor every shown pixel is the strip pixel it came from,
// index and colour table alike, so the subdued look can still recolour a
// table entry.
TEST(ScaledStrip, AtAWholeFactorEveryPixelBecomesASquareOfItself) {
    ImagePtr strip = random8(13, 5, 1818);  // an odd width: the rows need padding
    for (int dpi : {96, 192, 288}) {
        SCOPED_TRACE(std::to_string(dpi) + " DPI");
        const int factor = dpi / 96;
        ImagePtr shown(scaledStrip(*strip, dpi));
        ASSERT_TRUE(shown);
        ASSERT_EQ(imageBitCount(*shown), 8);
        ASSERT_EQ(imageSize(*shown), (Size{13 * factor, 5 * factor}));
        for (int i = 0; i < 256; ++i) {
            ASSERT_EQ(shown->bmiColors[i].rgbRed, strip->bmiColors[i].rgbRed) << "entry " << i;
            ASSERT_EQ(shown->bmiColors[i].rgbGreen, strip->bmiColors[i].rgbGreen) << "entry " << i;
            ASSERT_EQ(shown->bmiColors[i].rgbBlue, strip->bmiColors[i].rgbBlue) << "entry " << i;
        }
        for (int y = 0; y < shown->height; ++y) {
            for (int x = 0; x < imageWidth(*shown); ++x) {
                ASSERT_EQ(shown->rows[y][x], strip->rows[y / factor][x / factor]) << "at " << x << ", " << y;
            }
        }
    }
}

// Between whole factors the strip is enlarged smoothly: the size follows
// the DPI, and a region of one colour stays that colour away from its edges.
TEST(ScaledStrip, BetweenWholeFactorsTheStripIsEnlargedSmoothly) {
    const Bgr background{90, 165, 181}, glyph{0, 0, 0};
    std::vector<uint8_t> indices(40 * 8, 0);
    for (int y = 2; y < 6; ++y) {
        for (int x = 20; x < 30; ++x) indices[y * 40 + x] = 1;  // a block the size of a glyph stroke
    }
    ImagePtr strip = image8(40, 8, indices, {background, glyph});
    struct Case {
        int dpi;
        Size size;
    };
    for (const Case& c : {Case{120, {50, 10}}, Case{144, {60, 12}}, Case{168, {70, 14}}}) {
        SCOPED_TRACE(std::to_string(c.dpi) + " DPI");
        ImagePtr shown(scaledStrip(*strip, c.dpi));
        ASSERT_TRUE(shown);
        EXPECT_EQ(imageSize(*shown), c.size);
        EXPECT_EQ(colourAt(*shown, 2, c.size.height / 2), background) << "well left of the block";
        EXPECT_EQ(colourAt(*shown, c.size.width * 25 / 40, c.size.height / 2), glyph) << "the block's middle";
    }
}

TEST(ScaledStrip, AStripWithoutPixelsGivesNothing) {
    ImagePtr empty(newImageData());
    EXPECT_EQ(scaledStrip(*empty, 192), nullptr);
    EXPECT_EQ(scaledStrip(*empty, 144), nullptr);
}
