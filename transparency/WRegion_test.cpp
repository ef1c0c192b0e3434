/*
 * Exercises the outline tree and the region polygons without any Win32 call. Small masks drawn
 * from rectangles or text go straight into a WRegion, or come out of buildMask from a coloured
 * picture, and buildEdgeTree turns them into polygons. The tests then compare the outcome, the
 * order of the combine steps and a raster picture of the polygons with what they expect. The scan
 * leaves marks in the mask it reads, so the table cases each start with a new computation and a
 * new mask.
 */
#include "transparency/WRegion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/MaskFixtures.h"
#include "testsupport/RasterPolygons.h"
#include "transparency/Mask.h"

namespace {

// Takes a width and a height, not a right and a bottom edge: {30, 30, 20, 20} covers the pixels 30
// to 49 both ways.
struct Rect {
    int left, top, width, height;
};

ImagePtr maskWithRects(int width, int height, const std::vector<Rect>& rects) {
    ImagePtr mask = uniformMask(width, height, 0);
    for (const Rect& r : rects) fillRect(*mask, r.left, r.top, r.width, r.height, 1);
    return mask;
}

// An error from the rasteriser goes in front of the picture, so a comparison with a plain picture
// fails and shows the reason.
std::string regionText(const WRegion& work, int width, int height) {
    std::string error;
    const std::vector<uint8_t> pixels = rasterisePolygons(work.polygons, width, height, error);
    std::string text = error.empty() ? "" : error + "\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) text += pixels[static_cast<size_t>(y * width + x)] ? '#' : '.';
        text += '\n';
    }
    return text;
}

// A space follows each word, the last one too, so the expected strings end in one.
std::string combines(const WRegion& work) {
    std::string text;
    for (int i = 0; i < work.polygons.size(); ++i) text += work.polygons[i].combine == RegionCombine::Or ? "or " : "xor ";
    return text;
}

TEST(RegionSizeTest, NeedsSpanAndCoverage) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<Rect> rects;
        RegionOutcome expected;
    };
    // Span and coverage are tested apart. A 20 x 20 box spans enough but fills only 400 of 10000
    // pixels. A 15 x 15 box fills 225 of 900, a quarter, and fails on its span, while 16 x 8
    // passes with 128 of 900 because one side reaches 16. The last case has foreground pixels, yet
    // none that start an outline.
    const Case cases[] = {
        {"20 x 20 in 100 x 100 covers 4 %", 100, 100, {{30, 30, 20, 20}}, RegionOutcome::TooSmall},
        {"40 x 40 in 100 x 100 covers 16 %", 100, 100, {{30, 30, 40, 40}}, RegionOutcome::Built},
        {"10 x 10 in 30 x 30 covers 11 % but spans 10", 30, 30, {{5, 5, 10, 10}}, RegionOutcome::TooSmall},
        {"16 x 8 in 30 x 30 spans 16", 30, 30, {{5, 5, 16, 8}}, RegionOutcome::Built},
        {"8 x 16 in 30 x 30 spans 16 high", 30, 30, {{5, 5, 8, 16}}, RegionOutcome::Built},
        {"15 x 15 in 30 x 30 spans 15 each way", 30, 30, {{5, 5, 15, 15}}, RegionOutcome::TooSmall},
        {"two 8 x 8 boxes 20 apart: 14 %, union 20 wide", 30, 30, {{2, 2, 8, 8}, {20, 2, 8, 8}}, RegionOutcome::Built},
        {"background only", 30, 30, {}, RegionOutcome::NoOutlines},
        {"foreground only in the last row and column", 30, 30, {{29, 0, 1, 30}, {0, 29, 30, 1}}, RegionOutcome::NoOutlines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WRegion work;
        work.mask = maskWithRects(c.width, c.height, c.rects);
        EXPECT_EQ(work.buildEdgeTree(2), c.expected);
        // Polygons exist only after Built; the other outcomes must leave the list empty.
        EXPECT_EQ(work.polygons.size() > 0, c.expected == RegionOutcome::Built);
    }
}

TEST(RegionNesting, AnOWithADot) {
    // The O is a 20 x 20 ring three pixels thick, the dot 4 x 4 in its hole;
    // both come from a 24-bit picture on a flat background.
    ImagePtr shape = maskWithRects(30, 30, {{5, 5, 20, 20}});
    fillRect(*shape, 8, 8, 14, 14, 0);
    fillRect(*shape, 13, 13, 4, 4, 1);
    ImagePtr picture = trueColourImageFromMask(*shape, {250, 250, 250}, {20, 30, 200});

    ImagePtr filled = maskWithRects(30, 30, {{5, 5, 20, 20}});
    ImagePtr ring = copyImage(*filled);
    fillRect(*ring, 8, 8, 14, 14, 0);
    struct Case {
        int nestingDepth;
        const ImageData* expected;
        const char* combines;
        int contours;
    };
    // Depth 1 keeps the outer outline alone, so the hole is filled: 400 pixels. Depth 2 toggles
    // the 14 x 14 hole off, leaving 204, and depth 3 adds the 16 pixels of the dot, making 220.
    const Case cases[] = {
        {1, filled.get(), "or ", 1},
        {2, ring.get(), "or xor ", 2},
        {3, shape.get(), "or xor or ", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("nesting depth " + std::to_string(c.nestingDepth));
        WRegion work;
        // The seed (0, 0) lies on the flat background, so the shape becomes the foreground. With
        // no thinning passes the ring keeps its three pixels.
        ASSERT_EQ(work.buildMask(picture.get(), 0, 0, 15, 0), MaskResult::Built);
        ASSERT_EQ(work.buildEdgeTree(c.nestingDepth), RegionOutcome::Built);
        EXPECT_EQ(work.contourCount, c.contours);
        // The call for the root is counted too, hence one more than the outlines.
        EXPECT_EQ(work.callCount, c.contours + 1);
        EXPECT_EQ(combines(work), c.combines);
        std::string wanted;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) wanted += c.expected->rows[y][x] ? '#' : '.';
            wanted += '\n';
        }
        EXPECT_EQ(regionText(work, 30, 30), wanted);
    }
    // A dialog value below 0 gives no outlines at all.
    WRegion work;
    ASSERT_EQ(work.buildMask(picture.get(), 0, 0, 15, 0), MaskResult::Built);
    EXPECT_EQ(work.buildEdgeTree(0), RegionOutcome::NoOutlines);
    EXPECT_EQ(work.buildEdgeTree(-1), RegionOutcome::NoOutlines);
}

TEST(RegionNesting, AHoleIsCutOnlyFromItsOwnOutline) {
    WRegion work;
    work.mask = maskWithRects(40, 20, {{2, 2, 12, 12}, {20, 2, 12, 12}});
    fillRect(*work.mask, 24, 6, 4, 4, 0);
    ASSERT_EQ(work.buildEdgeTree(2), RegionOutcome::Built);
    // The hole has to follow the outline it is cut from: toggled first, it would be filled again
    // when that outline is added.
    EXPECT_EQ(combines(work), "or or xor ");
    ImagePtr expected = maskWithRects(40, 20, {{2, 2, 12, 12}, {20, 2, 12, 12}});
    fillRect(*expected, 24, 6, 4, 4, 0);
    std::string wanted;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) wanted += expected->rows[y][x] ? '#' : '.';
        wanted += '\n';
    }
    EXPECT_EQ(regionText(work, 40, 20), wanted);
}

TEST(RegionNesting, RegionsOnTheRightAndBottomEdgesReachThem) {
    WRegion work;
    work.mask = maskWithRects(30, 30, {{10, 10, 20, 20}});
    ASSERT_EQ(work.buildEdgeTree(2), RegionOutcome::Built);
    ASSERT_EQ(work.polygons.size(), 1);
    int maxX = 0, maxY = 0;
    for (int i = 0; i < work.polygons[0].count; ++i) {
        maxX = std::max(maxX, static_cast<int>(work.polygons[0].points[i].x));
        maxY = std::max(maxY, static_cast<int>(work.polygons[0].points[i].y));
    }
    // Polygon points are pixel corners, not pixels: a square over the pixels 10 to 29 has corners
    // from 10 to 30, one past the last column and row.
    EXPECT_EQ(maxX, 30);
    EXPECT_EQ(maxY, 30);
}

TEST(RegionLimit, NineHundredNinetyNineRegionsBuildAThousandDoNot) {
    for (const int regions : {999, 1000}) {
        SCOPED_TRACE(std::to_string(regions) + " regions");
        // 2 x 2 squares, 40 to a row, 4 pixels apart.
        ImagePtr mask = uniformMask(160, 100, 0);
        // The grid fits the mask: the last column covers x 157 and 158 of 160, and row 24 covers y
        // 97 and 98 of 100. The squares fill about a quarter of the mask, so the size rule does
        // not interfere with the limit under test.
        for (int i = 0; i < regions; ++i) fillRect(*mask, 4 * (i % 40) + 1, 4 * (i / 40) + 1, 2, 2, 1);
        WRegion work;
        work.mask = std::move(mask);
        const RegionOutcome outcome = work.buildEdgeTree(2);
        if (regions == 999) {
            EXPECT_EQ(outcome, RegionOutcome::Built);
            EXPECT_EQ(work.treeResult, kEdgeTreeDone);
            // 999 outlines and the root make 1000 calls; one more outline would need call 1001.
            EXPECT_EQ(work.callCount, 1000);
            EXPECT_EQ(work.polygons.size(), 999);
        } else {
            EXPECT_EQ(outcome, RegionOutcome::TooComplex);
            EXPECT_EQ(work.treeResult, kEdgeTreeTooComplex);
            // Passing the limit gives no polygons at all, not the first 999.
            EXPECT_EQ(work.polygons.size(), 0);
        }
    }
}

// Kept outside the test because the deleter that counts here captures nothing.
int gReleasedRegions = 0;

TEST(RegionBuild, DropsTheOldRegionAndNeedsAMask) {
    WRegion work;
    int fakeRegion = 0;
    work.region.reset(&fakeRegion, [](void*) { ++gReleasedRegions; });
    gReleasedRegions = 0;
    // The old region goes even though the build then stops for want of a mask, so a failed attempt
    // cannot leave an outdated region behind.
    EXPECT_EQ(work.buildEdgeTree(2), RegionOutcome::NoMask);
    EXPECT_EQ(gReleasedRegions, 1);
    EXPECT_EQ(work.region.get(), nullptr);

    ImagePtr picture(newImageData());
    ASSERT_TRUE(allocatePixels(*picture, 8, 8, 24));
    work.mask = std::move(picture);  // not an 8-bit mask
    EXPECT_EQ(work.buildEdgeTree(2), RegionOutcome::NoMask);
}

TEST(PaintTrace, PaintsEveryOtherPointByLevel) {
    struct Case {
        const char* name;
        std::vector<std::string> mask;
        std::string painted;
    };
    // Level 1 outlines paint 4 and their holes 5. The square's outline runs (3,0), (3,1), (3,2),
    // (4,2), (5,2), (5,1), (5,0), (4,0). Of the points 0, 2, 4 and 6, the first two are painted,
    // and the two with x = 5 lie outside the mask.
    const Case cases[] = {
        // Ring points 0, 2, 4, ... in 4 (cyan); hole points 1, 3, 5 in 5
        // (yellow); 2 and 3 mark what the scan passed.
        {"ring with a hole", {"......", ".####.", ".#..#.", ".####.", "......"},
         "22222.\n" "24343" "4\n" "23253.\n" "24535" "4\n" "..4.4.\n"},
        // Points with x = W fall outside the mask and are skipped.
        {"square on the right edge", {"...##", "...##", "....."}, "22243\n22233\n...4.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WRegion work;
        work.mask = maskFromText(c.mask);
        // The outcome is ignored: these shapes are too small for a region, but their outlines
        // remain for paintTrace.
        work.buildEdgeTree(2);
        work.paintTrace();
        EXPECT_EQ(maskToText(*work.mask), c.painted);
    }
    WRegion empty;
    empty.paintTrace();  // no mask: nothing to do
}

}  // namespace
