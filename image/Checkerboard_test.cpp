/*
 * Checks the blend over the two-grey board first against hand-worked values, then against a
 * floating-point model on random pictures, and last the refusals and the copy kept with a picture.
 * What overCheckerboard returns goes into an ImagePtr, which frees it. The pointer from
 * keptOverCheckerboard stays plain, because the picture owns that copy.
 */
#include "image/Checkerboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "testsupport/GeometryPrinting.h"
#include "testsupport/ImageBuilders.h"

namespace {

TEST(Checkerboard, ClearShowsTheBoardOpaqueTheColourAndBetweenTheBlend) {
    struct Case {
        const char* name;
        int x, y;
        uint8_t bgra[4];  // premultiplied
        Bgr expected;
    };
    // The board: light grey 240 in the square at the top-left corner, dark
    // grey 204 beside and below it, 8 pixels a side.
    const Case cases[] = {
        {"clear on the first light square", 0, 0, {0, 0, 0, 0}, {240, 240, 240}},
        {"clear on the dark square to its right", 8, 0, {0, 0, 0, 0}, {204, 204, 204}},
        {"clear on the dark square below", 7, 9, {0, 0, 0, 0}, {204, 204, 204}},
        {"clear on the light square diagonally across", 15, 15, {0, 0, 0, 0}, {240, 240, 240}},
        {"opaque hides the board", 3, 3, {10, 20, 30, 255}, {10, 20, 30}},
        // 128 + 240 x 127 / 255 = 247.5..., 240 x 127 / 255 = 119.5...
        {"half red over light", 0, 0, {0, 0, 128, 128}, {120, 120, 248}},
        // 1 + 204 x 254 / 255 = 204.2, 204 x 254 / 255 = 203.2
        {"barely there over dark", 8, 0, {1, 0, 0, 1}, {204, 203, 203}},
        // 64 + 240 x 191 / 255 = 243.8, 32 + ... = 211.8, 0 + ... = 179.8
        {"a quarter over light", 9, 9, {64, 32, 0, 64}, {244, 212, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint8_t clear[4] = {0, 0, 0, 0};
        // 17 pixels a side span two whole squares and one pixel of a third, so the positions
        // above, up to (15, 15), lie inside.
        ImagePtr picture = uniform32(17, 17, clear);
        uint8_t* pixel = picture->rows[c.y] + 4 * c.x;
        for (int i = 0; i < 4; ++i) pixel[i] = c.bgra[i];
        ImagePtr shown(overCheckerboard(*picture));
        ASSERT_TRUE(shown);
        ASSERT_EQ(imageBitCount(*shown), 24);
        ASSERT_EQ(imageSize(*shown), imageSize(*picture));
        EXPECT_EQ(colourAt(*shown, c.x, c.y), c.expected);
    }
}

TEST(Checkerboard, EveryPixelIsTheRoundedBlend) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ImagePtr picture = random32(37, 21, seed);
        ImagePtr shown(overCheckerboard(*picture));
        ASSERT_TRUE(shown);
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < imageWidth(*picture); ++x) {
                const uint8_t* p = picture->rows[y] + 4 * x;
                // Equal parities make the sum of the square numbers even, which is light: (9, 9)
                // gives 1 and 1.
                const double grey = (x / 8) % 2 == (y / 8) % 2 ? 240.0 : 204.0;
                // This is never exactly a half, since 2 x grey x (255 - alpha) is even and an odd
                // multiple of 255 is odd. So lround agrees with the integer (n + 127) / 255 of the
                // code under test.
                const double board = grey * (255 - p[3]) / 255.0;
                const Bgr expected{static_cast<uint8_t>(std::lround(p[0] + board)),
                                   static_cast<uint8_t>(std::lround(p[1] + board)),
                                   static_cast<uint8_t>(std::lround(p[2] + board))};
                ASSERT_EQ(colourAt(*shown, x, y), expected) << "at " << x << ", " << y;
            }
        }
    }
}

TEST(Checkerboard, OnlyImagesWithAlphaAreLaidOver) {
    // This one has pixels, so its depth alone must refuse it.
    ImagePtr opaque = uniform24(4, 4, kRed);
    EXPECT_EQ(overCheckerboard(*opaque), nullptr);
    ImagePtr empty(newImageData());
    EXPECT_EQ(overCheckerboard(*empty), nullptr);
}

TEST(Checkerboard, TheKeptCopyIsMadeOnceAndRemadeForNewPixels) {
    ImagePtr picture = random32(9, 7, 3);
    const ImagePtr fresh(overCheckerboard(*picture));
    const ImageData* kept = keptOverCheckerboard(*picture);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(visibleBytes(*kept), visibleBytes(*fresh));
    EXPECT_EQ(keptOverCheckerboard(*picture), kept) << "made once";
    // New pixels, all clear: the copy is the board alone, at the new size.
    ASSERT_TRUE(allocatePixels(*picture, 3, 2, 32));
    // 32-bit rows have no padding, so 2 rows of 3 x 4 bytes are the whole buffer.
    std::fill_n(picture->bits.get(), 3 * 2 * 4, uint8_t{0});
    const ImagePtr board(overCheckerboard(*picture));
    // A copy is made only while boardCopy is empty, so this relies on allocatePixels having
    // dropped the old one; `kept` must not be read from here on.
    ASSERT_NE(keptOverCheckerboard(*picture), nullptr);
    EXPECT_EQ(visibleBytes(*keptOverCheckerboard(*picture)), visibleBytes(*board));
    resetImageData(*picture);
    // A copy left behind by resetImageData would be returned here without a look at the pixels.
    EXPECT_EQ(keptOverCheckerboard(*picture), nullptr) << "no pixels, nothing to lay over";
}

}  // namespace
