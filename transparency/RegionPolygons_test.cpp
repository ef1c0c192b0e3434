#include "transparency/RegionPolygons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/MaskFixtures.h"
#include "testsupport/MaskOracle.h"
#include "testsupport/RasterPolygons.h"
#include "transparency/WRegion.h"

namespace {

// The region the polygons make, filled as the system fills polygon regions,
// against flood-fill labelling of the same cleaned mask, at nesting depths 1
// to 3. The masks mix rings, islands in holes, corner touches, shapes on the
// right and bottom edges, lone pixels and noise, and go through the real mask
// builder (palette or true colour, with thinning) first.
TEST(RegionPolygons, MatchFloodFillLabellingOfTheCleanedMask) {
    int built = 0, compared = 0;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        ImagePtr shape = randomStructuredMask(seed, 48);
        // The seed pixel: the first background pixel.
        int seedX = -1, seedY = -1;
        for (int y = 0; y < shape->height && seedX < 0; ++y) {
            for (int x = 0; x < imageWidth(*shape); ++x) {
                if (shape->rows[y][x] == 0) {
                    seedX = x;
                    seedY = y;
                    break;
                }
            }
        }
        if (seedX < 0) continue;
        const bool trueColour = seed % 2 == 1;
        ImagePtr image = trueColour ? trueColourImageFromMask(*shape, {200, 210, 220}, {200, 210, 180})
                                    : paletteImageFromMask(*shape, 5, 9);
        const int thinPasses = static_cast<int>(seed % 3);
        WRegion maskOnly;
        ASSERT_EQ(maskOnly.buildMask(image.get(), seedX, seedY, 15, thinPasses), MaskResult::Built);
        const ImageData& cleaned = *maskOnly.mask;
        const int width = imageWidth(cleaned), height = cleaned.height;
        ASSERT_FALSE(hasCornerTouch(cleaned)) << "seed " << seed << "\n" << maskToText(cleaned);

        for (int depth = 1; depth <= 3; ++depth) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", nesting depth " + std::to_string(depth) + "\n" +
                         maskToText(cleaned));
            const ExpectedRegion expected = expectedRegion(cleaned, depth);
            WRegion work;
            work.mask = copyImage(cleaned);
            const RegionOutcome outcome = work.buildEdgeTree(depth);
            ASSERT_EQ(outcome == RegionOutcome::Built, expected.hasRegion);
            ++compared;
            if (!expected.hasRegion) continue;
            ++built;
            EXPECT_EQ(work.contourCount, expected.outlineCount);
            std::string error;
            const std::vector<uint8_t> region = rasterisePolygons(work.polygons, width, height, error);
            ASSERT_EQ(error, "");
            ASSERT_EQ(coverageText(region, width, height), coverageText(expected.pixels, width, height));
            // The program's own drawing of the region agrees too.
            const std::unique_ptr<uint8_t[]> coverage = regionCoverage(work.polygons, width, height);
            ASSERT_TRUE(coverage);
            ASSERT_EQ(coverageText(std::vector<uint8_t>(coverage.get(), coverage.get() + region.size()), width, height),
                      coverageText(region, width, height));
        }
    }
    // Enough of the cases got as far as a region to mean something.
    EXPECT_GT(built, compared / 4);
}

TEST(RegionPolygons, FollowTheTreeOrderWithTheirOperations) {
    // Parent before children, children in the order found; foreground ORed,
    // holes XORed.
    EdgeTreeNode root;
    auto add = [](EdgeTreeNode& parent, uint8_t value, int x) {
        std::unique_ptr<EdgeTreeNode> node(new EdgeTreeNode);
        node->parent = &parent;
        node->value = value;
        const auto u = static_cast<uint16_t>(x);
        node->contour.append(u, 0);
        node->contour.append(u, 1);
        node->contour.append(static_cast<uint16_t>(u + 1), 1);
        node->contour.append(static_cast<uint16_t>(u + 1), 0);
        EdgeTreeNode* raw = node.get();
        if (!parent.firstChild) {
            parent.firstChild = std::move(node);
        } else {
            EdgeTreeNode* last = parent.firstChild.get();
            while (last->nextSibling) last = last->nextSibling.get();
            last->nextSibling = std::move(node);
        }
        return raw;
    };
    EdgeTreeNode* a = add(root, 1, 10);
    EdgeTreeNode* hole = add(*a, 0, 11);
    add(*hole, 1, 12);
    add(*a, 0, 13);
    add(root, 1, 20);
    RegionPolygons polygons;
    ASSERT_TRUE(polygons.buildFrom(root));
    ASSERT_EQ(polygons.size(), 5);
    const int expectedX[] = {10, 11, 12, 13, 20};
    const RegionCombine expectedCombine[] = {RegionCombine::Or, RegionCombine::Xor, RegionCombine::Or,
                                             RegionCombine::Xor, RegionCombine::Or};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(polygons[i].count, 4);
        EXPECT_EQ(polygons[i].points[0].x, expectedX[i]);
        EXPECT_EQ(polygons[i].points[2].y, 1);
        EXPECT_EQ(polygons[i].combine, expectedCombine[i]);
    }
}

}  // namespace
