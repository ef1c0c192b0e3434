#include "transparency/RegionRectangles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/MaskFixtures.h"
#include "testsupport/RasterPolygons.h"
#include "transparency/WRegion.h"

namespace {

// The pixels the rectangles cover, with a failure for any rectangle that
// breaks the banded form: empty, overlapping another, out of order, or a band
// that should have joined the one above it.
std::vector<uint8_t> coverageOf(const RegionRectangles& rectangles, int width, int height) {
    std::vector<uint8_t> covered(static_cast<size_t>(width * height), 0);
    for (int i = 0; i < rectangles.size(); ++i) {
        const RegionRect& r = rectangles[i];
        EXPECT_TRUE(r.left < r.right && r.top < r.bottom) << "rectangle " << i << " is empty";
        if (i > 0) {
            const RegionRect& before = rectangles[i - 1];
            const bool sameBand = before.top == r.top;
            EXPECT_TRUE(sameBand ? before.bottom == r.bottom && before.right < r.left : before.bottom <= r.top)
                << "rectangle " << i << " breaks the bands";
        }
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, height); ++y) {
            for (int x = std::max(r.left, 0); x < std::min(r.right, width); ++x) {
                EXPECT_EQ(covered[static_cast<size_t>(y * width + x)], 0) << "covered twice at " << x << ", " << y;
                covered[static_cast<size_t>(y * width + x)] = 1;
            }
        }
    }
    return covered;
}

// The rectangles of every region the outline tree makes of random masks, at
// nesting depths 1 to 3, against the polygons painted the way the system
// fills them, one after another.
TEST(RegionRectangles, CoverWhatThePolygonsCoverInBands) {
    int compared = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        ImagePtr mask = randomStructuredMask(seed, 48);
        const int width = imageWidth(*mask), height = mask->height;
        for (int depth = 1; depth <= 3; ++depth) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", nesting depth " + std::to_string(depth) + "\n" +
                         maskToText(*mask));
            WRegion work;
            work.mask = copyImage(*mask);
            if (work.buildEdgeTree(depth) != RegionOutcome::Built) continue;
            ++compared;
            std::string error;
            const std::vector<uint8_t> wanted = rasterisePolygons(work.polygons, width, height, error);
            ASSERT_EQ(error, "");
            RegionRectangles rectangles;
            ASSERT_TRUE(rectangles.buildFrom(work.polygons));
            ASSERT_EQ(coverageText(coverageOf(rectangles, width, height), width, height), coverageText(wanted, width, height));
        }
    }
    EXPECT_GT(compared, 300);
}

// Outlines the tree never makes, to pin the order of combining: an outline
// ORed over one it overlaps stays covered, a toggled one that reaches past
// its parent adds what lies outside.
TEST(RegionRectangles, CombineOverlappingOutlinesInOrder) {
    struct Box { uint8_t value; int left, top, right, bottom; bool isChildOfPrevious; };
    struct Case { const char* name; std::vector<Box> boxes; std::vector<std::string> wanted; };
    const Case cases[] = {
        {"two foreground boxes overlapping",
         {{1, 0, 0, 4, 3, false}, {1, 2, 1, 6, 4, false}},
         {"####..", "######", "######", "..####"}},
        {"a hole reaching past its outline",
         {{1, 0, 0, 4, 4, false}, {0, 2, 1, 6, 3, true}},
         {"####..", "##..##", "##..##", "####.."}},
        {"nothing but a hole",
         {{0, 1, 1, 3, 3, false}},
         {"......", ".##...", ".##...", "......"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EdgeTreeNode root;
        EdgeTreeNode* previous = nullptr;
        EdgeTreeNode* lastTopLevel = nullptr;
        for (const Box& box : c.boxes) {
            std::unique_ptr<EdgeTreeNode> node(new EdgeTreeNode);
            node->value = box.value;
            const auto l = static_cast<uint16_t>(box.left), t = static_cast<uint16_t>(box.top);
            const auto r = static_cast<uint16_t>(box.right), b = static_cast<uint16_t>(box.bottom);
            node->contour.append(l, t);
            node->contour.append(l, b);
            node->contour.append(r, b);
            node->contour.append(r, t);
            EdgeTreeNode* raw = node.get();
            if (box.isChildOfPrevious) {
                node->parent = previous;
                previous->firstChild = std::move(node);
            } else {
                node->parent = &root;
                (lastTopLevel ? lastTopLevel->nextSibling : root.firstChild) = std::move(node);
                lastTopLevel = raw;
            }
            previous = raw;
        }
        RegionPolygons polygons;
        ASSERT_TRUE(polygons.buildFrom(root));
        RegionRectangles rectangles;
        ASSERT_TRUE(rectangles.buildFrom(polygons));
        const int width = 6, height = 4;
        std::string wanted;
        for (const std::string& row : c.wanted) wanted += row + "\n";
        EXPECT_EQ(coverageText(coverageOf(rectangles, width, height), width, height), wanted);
    }
}

TEST(RegionRectangles, NoPolygonsMakeNoRectangles) {
    RegionPolygons none;
    RegionRectangles rectangles;
    ASSERT_TRUE(rectangles.buildFrom(none));
    EXPECT_EQ(rectangles.size(), 0);
}

}  // namespace
