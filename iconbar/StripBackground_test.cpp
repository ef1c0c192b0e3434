/*
 * Checks the choice of background index on tiny hand-written strips. One table varies the corner,
 * the middle row and the height, and a second test covers the strips for which the answer is -1.
 */
#include "iconbar/StripBackground.h"

#include <gtest/gtest.h>

#include <vector>

#include "testsupport/ImageBuilders.h"

namespace {

constexpr Bgr kSand{90, 165, 181};
constexpr Bgr kGreen{51, 255, 102};

}  // namespace

TEST(StripBackground, IsTheCornerUnlessABlackFrameHidesIt) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<uint8_t> indices;
        std::vector<Bgr> colours;
        int wanted;
    };
    // Index 0 black, 1 sand, 2 green, except where a case says otherwise.
    const std::vector<Bgr> frameColours = {kBlack, kSand, kGreen};
    // Height 3 makes row 1 the middle and height 4 makes it row 2. In the first case row 1 reads
    // 0, 1, 2, 0, so the scan stops at 1; swapping the two inner pixels makes the answer 2.
    const Case cases[] = {
        {"black frame around sand: the first other index along the middle row", 4, 3,
         {0, 0, 0, 0,
          0, 1, 2, 0,
          0, 0, 0, 0}, frameColours, 1},
        {"a glyph may come first in the middle row", 4, 3,
         {0, 0, 0, 0,
          0, 2, 1, 0,
          0, 0, 0, 0}, frameColours, 2},
        {"a coloured corner is the background itself", 3, 3,
         {1, 1, 1,
          1, 2, 1,
          1, 1, 1}, frameColours, 1},
        {"black corner and a black middle row: nothing else to take", 3, 3,
         {0, 2, 0,
          0, 0, 0,
          0, 2, 0}, frameColours, 0},
        {"the middle row of an even height is the lower of the two", 2, 4,
         {0, 0,
          0, 0,
          0, 2,
          0, 0}, frameColours, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr strip = image8(c.width, c.height, c.indices, c.colours);
        ASSERT_TRUE(strip);
        EXPECT_EQ(stripBackgroundIndex(*strip), c.wanted);
    }
}

TEST(StripBackground, IsUnknownWithoutAColourTableOrPixels) {
    ImagePtr trueColour = image24(2, 2, {kSand, kSand, kSand, kSand});
    ASSERT_TRUE(trueColour);
    EXPECT_EQ(stripBackgroundIndex(*trueColour), -1);
    ImagePtr empty(newImageData());
    ASSERT_TRUE(empty);
    // With the depth set to 8 the strip passes the colour-table check, so the -1 can only come
    // from its having no pixels.
    empty->bmiHeader.biBitCount = 8;
    EXPECT_EQ(stripBackgroundIndex(*empty), -1);
}
