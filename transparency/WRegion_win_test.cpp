/*
 * Checks the Win32 half against real windows and regions. One path runs a picture through
 * buildMask, buildEdgeTree, buildRegion and applyTo, reads the region back from the window and
 * compares it pixel by pixel with an independent oracle. The other skips the window and compares
 * the region built from rectangles with one the system makes from the same polygons. Random masks
 * come from fixed seeds, which the traces name when a case fails.
 */
#include "transparency/WRegion_win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/MaskFixtures.h"
#include "testsupport/MaskOracle.h"

namespace {

// A plain window the size of the mask, to receive the region.
HWND makeTargetWindow(int width, int height) {
    // A popup without a border has its client area at the window's origin, so mask pixel (x, y) is
    // also region point (x, y). The window is never shown; setting and reading a region does not
    // need that.
    return CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"region target", WS_POPUP, 0, 0, width, height, nullptr,
                           nullptr, nullptr, nullptr);
}

// Builds the region of a picture drawn from `mask`, seeded at its top-left
// pixel, applies it to a window and reads it back pixel by pixel. `expected`
// gets the oracle's answer for the cleaned mask.
std::string regionAsText(const ImageData& mask, int nestingDepth, bool& hasRegion, ExpectedRegion& expected) {
    ImagePtr picture = paletteImageFromMask(mask, 7, 9);
    WRegion computation;
    // The tolerance of 15 and the one thinning pass apply to 24-bit images only and change nothing
    // for this palette picture.
    EXPECT_EQ(computation.buildMask(picture.get(), 0, 0, 15, 1), MaskResult::Built);
    // The oracle has to read the mask before buildEdgeTree does, because the scan writes its own
    // marks into it.
    expected = expectedRegion(*computation.mask, nestingDepth);
    hasRegion = computation.buildEdgeTree(nestingDepth) == RegionOutcome::Built;
    if (!hasRegion) return "";
    EXPECT_EQ(buildRegion(computation), nullptr);
    const int width = imageWidth(mask);
    const int height = mask.height;
    HWND window = makeTargetWindow(width, height);
    EXPECT_EQ(applyTo(computation, window), nullptr);
    EXPECT_EQ(computation.region.get(), nullptr) << "the window owns the region once applied";
    // GetWindowRgn copies into a region that must already exist. The copy belongs to the test and
    // is deleted below, while the window's own region goes with the window.
    HRGN readBack = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(window, readBack), ERROR);
    std::string text;
    for (int y = 0; y < height; ++y) {
        // A region leaves out its right and bottom edges, so a rectangle from 1 to 7 answers for
        // the pixels 1 to 6, just as the mask counts them.
        for (int x = 0; x < width; ++x) text += PtInRegion(readBack, x, y) ? '#' : '.';
        text += '\n';
    }
    DeleteObject(readBack);
    DestroyWindow(window);
    return text;
}

std::string expectedAsText(const ExpectedRegion& expected, int width, int height) {
    std::string text;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) text += expected.pixels[static_cast<size_t>(y * width + x)] ? '#' : '.';
        text += '\n';
    }
    return text;
}

}  // namespace

TEST(WindowRegion, TheAppliedRegionCoversExactlyTheSubjectAtEachNestingDepth) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
    };
    // The O covers 16 x 10 pixels around a 12 x 6 hole with a 4 x 2 dot, so the three depths
    // should give 160, 88 and 96 pixels. The two blocks are only 6 and 5 wide; they reach the
    // needed span together, from x 1 to 18.
    const Case cases[] = {
        {"an O with a dot",
         {"....................", "....................", "..################..", "..################..",
          "..##............##..", "..##............##..", "..##....####....##..", "..##....####....##..",
          "..##............##..", "..##............##..", "..################..", "..################..",
          "....................", "...................."}},
        {"two blocks, one on the right edge",
         {"..................", ".######......#####", ".######......#####", ".######......#####",
          ".######......#####", ".######......#####", "..................", ".................."}},
    };
    for (const Case& c : cases) {
        ImagePtr mask = maskFromText(c.rows);
        for (int depth = 1; depth <= 3; ++depth) {
            SCOPED_TRACE(std::string(c.name) + ", nesting depth " + std::to_string(depth));
            bool hasRegion = false;
            ExpectedRegion expected;
            const std::string actual = regionAsText(*mask, depth, hasRegion, expected);
            // Both sides must first agree on whether there is a region, since a mask may rightly
            // give none and then has no text to compare.
            ASSERT_EQ(hasRegion, expected.hasRegion);
            if (hasRegion) {
                EXPECT_EQ(actual, expectedAsText(expected, imageWidth(*mask), mask->height));
            }
        }
    }
}

TEST(WindowRegion, RandomMasksMatchTheFloodFillOracle) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ImagePtr mask = randomStructuredMask(seed, 40);
        bool hasRegion = false;
        ExpectedRegion expected;
        const std::string actual = regionAsText(*mask, 2, hasRegion, expected);
        ASSERT_EQ(hasRegion, expected.hasRegion);
        if (hasRegion) {
            EXPECT_EQ(actual, expectedAsText(expected, imageWidth(*mask), mask->height));
        }
    }
}

namespace {

// The region made by the system itself from the polygons: one polygon region
// per outline, filled alternately and combined in order.
HRGN regionFromSystemPolygons(const RegionPolygons& polygons) {
    // Starts empty, so the first outline is simply added. The order of the polygons must be kept,
    // because a toggle depends on what is already there.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < polygons.size(); ++i) {
        const RegionPolygon& polygon = polygons[i];
        std::vector<POINT> points;
        for (int p = 0; p < polygon.count; ++p) points.push_back({polygon.points[p].x, polygon.points[p].y});
        HRGN part = CreatePolygonRgn(points.data(), polygon.count, ALTERNATE);
        CombineRgn(region, region, part, polygon.combine == RegionCombine::Or ? RGN_OR : RGN_XOR);
        // CombineRgn has put its result into `region`, so the part is no longer needed.
        DeleteObject(part);
    }
    return region;
}

}  // namespace

TEST(WindowRegion, EqualsTheSystemsOwnPolygonRegions) {
    int compared = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        ImagePtr mask = randomStructuredMask(seed, 48);
        for (int depth = 1; depth <= 3; ++depth) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", nesting depth " + std::to_string(depth));
            WRegion computation;
            // The scan marks the mask, so each depth gets its own copy. It goes in directly,
            // without the cleaning of buildMask, which lets corner touches reach the polygons as
            // well.
            computation.mask = copyImage(*mask);
            if (computation.buildEdgeTree(depth) != RegionOutcome::Built) continue;
            ASSERT_EQ(buildRegion(computation), nullptr);
            HRGN system = regionFromSystemPolygons(computation.polygons);
            EXPECT_TRUE(EqualRgn(static_cast<HRGN>(computation.region.get()), system));
            DeleteObject(system);
            ++compared;
        }
    }
    // Masks that give no region are skipped, so this keeps the test from passing with little
    // compared: more than 40 of the 180 pairs of seed and depth must get through.
    EXPECT_GT(compared, 40);
}
