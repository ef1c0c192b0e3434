/*
 * Tests the mask code at three levels: single passes, the one-sweep builder, and
 * WRegion::buildMask on top of them. The passes run on seeded random masks and are compared, as
 * text, with slow pixel-by-pixel versions defined here; small drawn masks pin down the single
 * rules. The sweep is then held to the result of the separate passes, so an error in a pass shows
 * in the first group and an error in the row scheduling in the second. The last group covers what
 * surrounds the passes: tolerance, seed position, refused images and the choice to thin or not.
 */
#include "transparency/Mask.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "testsupport/MaskFixtures.h"
#include "transparency/WRegion.h"

namespace {

// Plain readings of the passes, one pixel at a time in raster order, in place.
void referenceSpecks(ImageData& m) {
    // The outermost rows and columns are skipped because they lack one of the four neighbours, so
    // a speck on the border survives.
    for (int y = 1; y < m.height - 1; ++y)
        for (int x = 1; x < imageWidth(m) - 1; ++x)
            if (!m.rows[y - 1][x] && !m.rows[y][x - 1] && !m.rows[y][x + 1] && !m.rows[y + 1][x]) m.rows[y][x] = 0;
}
void referencePinholes(ImageData& m) {
    for (int y = 1; y < m.height - 1; ++y)
        for (int x = 1; x < imageWidth(m) - 1; ++x)
            if (m.rows[y - 1][x] == 1 && m.rows[y][x - 1] == 1 && m.rows[y][x + 1] == 1 && m.rows[y + 1][x] == 1)
                m.rows[y][x] = 1;
}
void referenceGaps(ImageData& m) {
    // The pattern's top-left pixel is the one that changes, so the loops include row 0 and column
    // 0 but stop one short of the last row and column, where the 2 x 2 block would leave the mask.
    for (int y = 0; y < m.height - 1; ++y)
        for (int x = 0; x < imageWidth(m) - 1; ++x)
            if (m.rows[y][x] == 0 && m.rows[y][x + 1] == 1 && m.rows[y + 1][x] == 1 && m.rows[y + 1][x + 1] == 0)
                m.rows[y][x] = 1;
}
void referenceBridges(ImageData& m) {
    // Only the bare cut, without the repair up the diagonal that cutDiagonalBridges makes after
    // each cut. The two can therefore differ, and this one can leave a 0 1 / 1 0 block behind.
    for (int y = 0; y < m.height - 1; ++y)
        for (int x = 0; x < imageWidth(m) - 1; ++x)
            if (m.rows[y][x] == 1 && m.rows[y][x + 1] == 0 && m.rows[y + 1][x] == 0 && m.rows[y + 1][x + 1] == 1)
                m.rows[y][x] = 0;
}
// Thinning read literally: every new value from a copy of the old mask.
void referenceThin(ImageData& m) {
    const int w = imageWidth(m), h = m.height;
    if (h < 4) return;
    // Reading from the mask being written would let the erosion run on: the cleared row 0 would
    // clear row 1, that would clear row 2, and so on down the mask in a single pass.
    ImagePtr old = copyImage(m);
    for (int x = 0; x < w; ++x) m.rows[0][x] = 0;
    // Stopping at h - 3 leaves the bottom two rows as they were, though row h - 3 still reads row
    // h - 2 below it. With 4 rows only row 1 is computed here.
    for (int y = 1; y <= h - 3; ++y) {
        for (int x = 0; x < w; ++x) {
            // The side columns are settled before the neighbour test, which would otherwise read x
            // - 1 or x + 1 outside the row.
            if (x == 0 || x == w - 1) {
                m.rows[y][x] = 0;
                continue;
            }
            const bool erode = !old->rows[y][x] || !old->rows[y - 1][x] || !old->rows[y + 1][x] ||
                               !old->rows[y][x - 1] || !old->rows[y][x + 1];
            if (erode) m.rows[y][x] = 0;
        }
    }
}

// Wide enough for the 16-pixel steps and their tails.
ImagePtr randomMask(uint32_t seed) { return randomStructuredMask(seed, 70); }

TEST(MaskPasses, AgreeWithAPixelByPixelReading) {
    struct Pass {
        const char* name;
        void (*run)(ImageData&);
        void (*reference)(ImageData&);
    };
    // The bridge pass is left out because its reference lacks the repairs; the next test compares
    // it under a condition. Thinning needs the lambda since thinPass returns a bool, and the
    // assertion inside turns a failed allocation into a test failure.
    const Pass passes[] = {
        {"remove specks", removeSpecks, referenceSpecks},
        {"fill pinholes", fillPinholes, referencePinholes},
        {"close diagonal gaps", closeDiagonalGaps, referenceGaps},
        {"thin", [](ImageData& m) { ASSERT_TRUE(thinPass(m)); }, referenceThin},
    };
    for (const Pass& pass : passes) {
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(std::string(pass.name) + ", seed " + std::to_string(seed));
            ImagePtr mask = randomMask(seed);
            // The copy must be taken before either version runs, as both work in place.
            ImagePtr expected = copyImage(*mask);
            pass.reference(*expected);
            pass.run(*mask);
            ASSERT_EQ(maskToText(*mask), maskToText(*expected));
        }
    }
}

TEST(MaskPasses, BridgeCutAgreesWhereItLeavesNoCornerTouch) {
    int compared = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ImagePtr mask = randomMask(seed);
        referenceGaps(*mask);  // as in the real order: no 0 1 / 1 0 left
        ImagePtr literal = copyImage(*mask);
        // Both versions start from the same gap-free mask, so a difference between them comes from
        // the bridge pass alone.
        referenceBridges(*literal);
        cutDiagonalBridges(*mask);
        EXPECT_FALSE(hasCornerTouch(*mask)) << maskToText(*mask);
        // If the bare cuts leave no corner touch, there was nothing to repair and both versions
        // must match exactly. Otherwise only the absence of corner touches, checked above, is
        // required.
        if (!hasCornerTouch(*literal)) {
            ++compared;
            ASSERT_EQ(maskToText(*mask), maskToText(*literal));
        }
    }
    // Keeps the test from passing emptily: if nearly every seed were skipped by the condition
    // above, the exact comparison would prove nothing.
    EXPECT_GT(compared, 100);
}

TEST(MaskPasses, WorkedExamples) {
    struct Case {
        const char* name;
        void (*run)(ImageData&);
        std::vector<std::string> before, after;
    };
    // In the last case the pixel (2, 2) is cut first. That leaves (1, 1) as 0 with 1 to its right
    // and below, so it becomes 1; now (0, 0) is a 1 with 0 to its right and below, so it becomes
    // 0, and the repair ends at the corner.
    const Case cases[] = {
        {"a speck becomes background", removeSpecks, {"...", ".#.", "..."}, {"...", "...", "..."}},
        {"a speck on the border stays", removeSpecks, {"#..", "...", "..."}, {"#..", "...", "..."}},
        {"a pinhole becomes foreground", fillPinholes, {"###", "#.#", "###"}, {"###", "###", "###"}},
        {"a gap 0 1 / 1 0 is closed", closeDiagonalGaps, {".#", "#."}, {"##", "#."}},
        {"a bridge 1 0 / 0 1 is cut", cutDiagonalBridges, {"#.", ".#"}, {"..", ".#"}},
        // The cut at (1, 1) leaves 0 1 / 1 0 above-left of it; that gap is
        // closed at once, or a hole would join the outside across a corner.
        {"a cut that would leave a gap behind it", cutDiagonalBridges, {".#.", "##.", "..#"}, {"##.", "#..", "..#"}},
        // Closing that gap forms a bridge further up-left, which is cut too.
        {"the repair runs up the diagonal", cutDiagonalBridges,
         {"#...", "..#.", ".##.", "...#"}, {"....", ".##.", ".#..", "...#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr mask = maskFromText(c.before);
        c.run(*mask);
        EXPECT_EQ(maskToText(*mask), maskToText(*maskFromText(c.after)));
    }
}

TEST(MaskPasses, CleanedMasksHaveNoCornerTouch) {
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ImagePtr mask = randomMask(seed);
        // The order matters: the bridge pass repairs only gaps that its own cuts open, so the gap
        // pass has to come before it.
        removeSpecks(*mask);
        fillPinholes(*mask);
        closeDiagonalGaps(*mask);
        cutDiagonalBridges(*mask);
        ASSERT_FALSE(hasCornerTouch(*mask)) << maskToText(*mask);
    }
}

TEST(MaskPasses, OneSweepEqualsThePassesInTurn) {
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        // Gives 0 to 4 thinning passes, so the sweep is also tried with no thinning stage at all
        // and with several following one another.
        const int thinPasses = static_cast<int>(seed % 5);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", thin passes " + std::to_string(thinPasses));
        ImagePtr shape = randomMask(seed);
        ImagePtr image = trueColourImageFromMask(*shape, {10, 20, 30}, {10, 20, 90});
        const int width = imageWidth(*image), height = image->height;
        ImagePtr inTurn = newMask(width, height);
        // The two colours differ by 60 in red alone, well beyond the tolerance of 15. If the shape
        // is foreground at (0, 0), the seed takes that colour and the mask comes out inverted,
        // which does no harm because both paths use the same seed.
        classifyPixels(*image, 0, 0, 15, *inTurn);
        for (int i = 0; i < thinPasses; ++i) ASSERT_TRUE(thinPass(*inTurn));
        removeSpecks(*inTurn);
        fillPinholes(*inTurn);
        closeDiagonalGaps(*inTurn);
        cutDiagonalBridges(*inTurn);
        ImagePtr swept = newMask(width, height);
        // A fresh mask, so the sweep can't profit from rows that the separate passes have already
        // finished.
        ASSERT_TRUE(buildCleanMask(*image, 0, 0, 15, thinPasses, *swept));
        ASSERT_EQ(maskToText(*swept), maskToText(*inTurn));
    }
}

TEST(Thinning, TwoPassesShrinkASquareByTwoAwayFromTheBottomRows) {
    // With 12 rows the last computed row is 9. The first pass clears row 0 and columns 0 and 11;
    // the second takes row 1 and columns 1 and 10, whose neighbours have just gone.
    ImagePtr mask = uniformMask(12, 12, 1);
    ASSERT_TRUE(thinPass(*mask));
    ASSERT_TRUE(thinPass(*mask));
    // Rows 0 and 1 and the two outer columns are gone; rows 10 and 11 are
    // untouched; row 9 still sees the untouched row 10 below it.
    EXPECT_EQ(maskToText(*mask), "............\n"
                                 "............\n"
                                 "..########..\n"
                                 "..########..\n"
                                 "..########..\n"
                                 "..########..\n"
                                 "..########..\n"
                                 "..########..\n"
                                 "..########..\n"
                                 "..########..\n"
                                 "############\n"
                                 "############\n");
    ImagePtr shallow = uniformMask(5, 3, 1);
    ASSERT_TRUE(thinPass(*shallow));
    EXPECT_EQ(maskToText(*shallow), "#####\n#####\n#####\n");  // fewer than 4 rows: kept
}

// The casts are needed because braces refuse to narrow an int to a byte.
Bgr bgr(int b, int g, int r) { return {static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r)}; }

TEST(BuildMask, ClassifiesTrueColourByToleranceAndPaletteByIndex) {
    // Background varies within 15 of the seed in each channel; one pixel
    // steps 16 away in one channel.
    ImagePtr image(newImageData());
    // 40 columns make two 16-pixel steps and a tail of 8, so both the vector loop, where it is
    // built, and the scalar one take part.
    ASSERT_TRUE(allocatePixels(*image, 40, 20, 24));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = image->rows[y] + 3 * x;
            // Blue runs from 85 to 115, reaching both ends of the tolerance: x = 0 gives 85 and x
            // = 30 gives 115. Green runs from 85 to 104 and red from 85 to 100.
            p[0] = static_cast<uint8_t>(100 + (x % 31) - 15);
            p[1] = static_cast<uint8_t>(100 + (y % 31) - 15);
            p[2] = static_cast<uint8_t>(100 - ((x + y) % 16));
        }
    }
    image->rows[0][0] = 100;  // the seed: (100, 100, 100)
    image->rows[0][1] = 100;
    image->rows[0][2] = 100;
    image->rows[10][3 * 20 + 1] = 116;  // 16 away in green
    struct Case {
        int tolerance;
        int expectedForeground;
    };
    // A difference equal to the tolerance still matches, so 15 leaves just the pixel at 116 and 16
    // leaves none. With -1 even the seed fails to match itself, which makes all 40 x 20 = 800
    // pixels foreground.
    const Case cases[] = {{15, 1}, {16, 0}, {-1, 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE("tolerance " + std::to_string(c.tolerance));
        WRegion work;
        ASSERT_EQ(work.buildMask(image.get(), 0, 0, c.tolerance, 0), MaskResult::Built);
        int foreground = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) foreground += work.mask->rows[y][x];
        // The lone foreground pixel is a speck and is removed: count before clean-up.
        ImagePtr raw = newMask(40, 20);
        classifyPixels(*image, 0, 0, c.tolerance, *raw);
        int rawForeground = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) rawForeground += raw->rows[y][x];
        EXPECT_EQ(rawForeground, c.expectedForeground);
        if (c.tolerance == 15) {
            EXPECT_EQ(raw->rows[10][20], 1);
        }
        // The clean-up changes only the case with one foreground pixel, which it removes. A mask
        // that is all 0 or all 1 holds no pattern that a pass would alter.
        EXPECT_EQ(foreground, c.expectedForeground == 1 ? 0 : c.expectedForeground);
    }
    // Exact matches only with tolerance 0, across a row wider than 16 pixels.
    ImagePtr stripes = trueColourImageFromMask(*maskFromText({"..#..#.#..#...#...#..#"}), bgr(9, 9, 9), bgr(9, 9, 10));
    // 22 columns are one 16-pixel step and a tail of 6, with foreground pixels in both parts. Red
    // differs by just 1, the smallest step that tolerance 0 must notice.
    ImagePtr raw = newMask(22, 1);
    classifyPixels(*stripes, 0, 0, 0, *raw);
    EXPECT_EQ(maskToText(*raw), "..#..#.#..#...#...#..#\n");

    // Palette: two indices with the same colour are different pixels.
    ImagePtr palette = paletteImageFromMask(*maskFromText({"...##.....#.......#..."}), 5, 9);
    ImagePtr byIndex = newMask(22, 1);
    // A tolerance of 255 would match every pixel if it were applied to the indices 5 and 9, so the
    // result shows that it is ignored for palette images.
    classifyPixels(*palette, 0, 0, 255, *byIndex);
    EXPECT_EQ(maskToText(*byIndex), "...##.....#.......#...\n");
}

TEST(BuildMask, ThinsOnlyFullSizeTrueColourImages) {
    ImagePtr shape = uniformMask(20, 20, 0);
    fillRect(*shape, 4, 4, 12, 12, 1);
    struct Case {
        const char* name;
        bool trueColour;
        uint8_t reductionFactor;
        bool thinned;
    };
    const Case cases[] = {
        {"full-size true colour", true, 0, true},
        {"zoom-out factor 1", true, 1, true},
        {"thumbnail, factor 2", true, 2, false},
        {"palette image", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr image = c.trueColour ? trueColourImageFromMask(*shape, bgr(0, 0, 0), bgr(200, 200, 200))
                                      : paletteImageFromMask(*shape, 1, 2);
        // Set by hand, as the factor alone decides between the true-colour cases; 0 and 1 both
        // count as full size.
        image->reductionFactor = c.reductionFactor;
        WRegion work;
        ASSERT_EQ(work.buildMask(image.get(), 0, 0, 15, 2), MaskResult::Built);
        // (4, 4) is the corner of the filled area and falls to the first thinning pass. (6, 6)
        // lies two pixels further in on both axes, so it outlasts the two passes asked for, while
        // a third would take it.
        EXPECT_EQ(work.mask->rows[4][4], c.thinned ? 0 : 1);
        EXPECT_EQ(work.mask->rows[6][6], 1);
    }
}

TEST(BuildMask, RefusesWhatItCannotMask) {
    ImagePtr cmyk(newImageData());
    // buildMask takes 8 and 24 bits per pixel only; 32-bit pictures go through buildAlphaMask
    // instead.
    ASSERT_TRUE(allocatePixels(*cmyk, 4, 4, 32));
    ImagePtr empty(newImageData());
    // 65 536 columns: its outlines would need a corner x of 65 536.
    ImagePtr wide(newImageData());
    ASSERT_TRUE(allocatePixels(*wide, 65536, 2, 8));
    ImagePtr tall(newImageData());
    ASSERT_TRUE(allocatePixels(*tall, 1, 65536, 8));
    struct Case {
        const char* name;
        const ImageData* image;
        MaskResult expected;
    };
    const Case cases[] = {
        {"no image", nullptr, MaskResult::NoImage},
        {"32 bits per pixel", cmyk.get(), MaskResult::NoImage},
        {"no pixels", empty.get(), MaskResult::NoImage},
        {"wider than 65535", wide.get(), MaskResult::TooLarge},
        {"taller than 65535", tall.get(), MaskResult::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WRegion work;
        work.mask = uniformMask(2, 2, 1);  // an old mask goes in every case
        EXPECT_EQ(work.buildMask(c.image, 0, 0, 15, 1), c.expected);
        // The old mask must be gone after every refusal, whatever its reason, so that no caller
        // goes on working with the mask of an earlier picture.
        EXPECT_FALSE(work.mask);
    }
}

TEST(BuildMask, SeedOutsideTheImageTakesTheNearestPixel) {
    // A 6 x 5 image in a window of at least 16 x 16: clicks beside it.
    ImagePtr picture = paletteImageFromMask(*maskFromText({"#.....", "......", "......", "......", ".....#"}), 3, 4);
    // Gives the two marked corners different indices, 4 at the top left and 7 here, so the result
    // tells which of them the seed was moved to.
    picture->rows[4][5] = 7;  // bottom-right pixel: its own index
    struct Case {
        const char* name;
        int x, y;
        int backgroundIndex;
    };
    // Each coordinate is moved into the image on its own: (15, 15) becomes (5, 4), (1000, 0)
    // becomes (5, 0), (-5, 2) becomes (0, 2) and (0, -9) becomes (0, 0).
    const Case cases[] = {
        {"below and right", 15, 15, 7},
        {"far right of the top row", 1000, 0, 3},
        {"left of the image", -5, 2, 3},
        {"above the top-left pixel", 0, -9, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WRegion work;
        ASSERT_EQ(work.buildMask(picture.get(), c.x, c.y, 15, 1), MaskResult::Built);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                // Only pixels with the seed's index are checked, since the clean-up may also turn
                // foreground pixels into background.
                if (picture->rows[y][x] == c.backgroundIndex) {
                    EXPECT_EQ(work.mask->rows[y][x], 0) << x << "," << y;
                }
            }
        }
    }
}

TEST(BuildMask, HugeThinningCountEndsWithTheTopRowsEmpty) {
    ImagePtr image = trueColourImageFromMask(*uniformMask(30, 30, 1), bgr(1, 1, 1), bgr(1, 1, 1));
    image->rows[0][0] = 200;  // the seed alone is background
    WRegion work;
    // buildCleanMask limits the count to the height, here 30, which bounds both its buffers and
    // its work. Erosion comes in from both sides as well as from the top, so 15 passes already
    // empty the 30 columns above the bottom two rows.
    ASSERT_EQ(work.buildMask(image.get(), 0, 0, 0, INT_MAX), MaskResult::Built);
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(work.mask->rows[y][x], 0) << x << "," << y;
    // Row 28 is one of the two bottom rows that thinning leaves alone, however many passes are
    // asked for.
    EXPECT_EQ(work.mask->rows[28][5], 1);
}

}  // namespace
