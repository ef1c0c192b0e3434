/*
 * Runs buildChildEdgeTree on masks drawn as text and on generated ones, then judges it by its
 * result code, its call count, the tree it leaves and the pixels it has marked. The marks are made
 * in the mask itself, so the loops over cases build or copy a new mask for each run. To test
 * marking alone, an outline is hung below a bare root and scanned with its level equal to the
 * nesting depth, which keeps the scan from looking for children. Malformed outlines must still end
 * with the done code; their faults are read from the streams of a DiagnosticCapture, which has to
 * exist before the scan starts.
 */
#include "transparency/EdgeTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/DiagnosticCapture.h"
#include "testsupport/MaskFixtures.h"
#include "transparency/Mask.h"
#include "transparency/ScanDiagnostics.h"

namespace {

// Takes ints so that tests can write plain braces; the casts wrap anything outside 0 to 65535, so
// keep coordinates in that range.
PointArray contourOf(std::initializer_list<std::pair<int, int>> points) {
    PointArray contour;
    for (const auto& p : points) contour.append(static_cast<uint16_t>(p.first), static_cast<uint16_t>(p.second));
    return contour;
}

// "." unscanned, "s" scanned, per pixel.
std::string scannedPixels(const ImageData& mask) {
    std::string text;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < imageWidth(mask); ++x) text += (mask.rows[y][x] & kMaskScanned) ? 's' : '.';
        text += '\n';
    }
    return text;
}

// Outlines per level below the root, as "level:count" pairs.
std::string levelCounts(const EdgeTreeNode& root) {
    std::vector<int> counts;
    for (const EdgeTreeNode* node = &root; node; node = nextInTreeOrder(node)) {
        const int level = levelOf(*node);
        // The root has no outline of its own, so a tree without children gives an empty string.
        if (level == 0) continue;
        // Level n is counted at index n - 1. Two outlines at level 1 and one at level 2 give "1:2
        // 2:1 ", with the trailing space that the expected strings carry too.
        if (static_cast<int>(counts.size()) < level) counts.resize(static_cast<size_t>(level), 0);
        ++counts[static_cast<size_t>(level - 1)];
    }
    std::string text;
    for (size_t i = 0; i < counts.size(); ++i) text += std::to_string(i + 1) + ":" + std::to_string(counts[i]) + " ";
    return text;
}

// A child of a root, with a hand-made outline, scanned without descending.
struct LoneOutline {
    EdgeTreeNode root;
    EdgeTreeNode* node;
    explicit LoneOutline(PointArray contour) {
        root.firstChild.reset(new EdgeTreeNode);
        node = root.firstChild.get();
        // The child holds the address of this object's own root, so a LoneOutline must stay where
        // it was built; `node` is a borrowed pointer, owned by root.firstChild.
        node->parent = &root;
        node->value = 1;
        node->contour = std::move(contour);
    }
};

TEST(EdgeTreeScan, MarksExactlyThePixelsInsideTheOutline) {
    struct Case {
        const char* name;
        std::vector<std::string> mask;
        // This is the region's first foreground pixel, reading rows from the top and each row from
        // the left.
        int x, y;  // the outline's start
        std::string scanned;
    };
    const Case cases[] = {
        {"two pixels", {"....", ".##.", "...."}, 1, 1, "....\n.ss.\n....\n"},
        {"a ring marks its hole too", {".....", ".###.", ".#.#.", ".###.", "....."}, 1, 1,
         ".....\n.sss.\n.sss.\n.sss.\n.....\n"},
        {"a U marks only itself", {"......", ".#..#.", ".####.", "......"}, 1, 1,
         "......\n.s..s.\n.ssss.\n......\n"},
        {"a region on the right and bottom edges", {"...", "..#", ".##"}, 2, 1, "...\n..s\n.ss\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr mask = maskFromText(c.mask);
        LoneOutline outline(traceContour(*mask, c.x, c.y, 1));
        int calls = 0;
        // Level 1 with nesting depth 1 stops at this outline: its inside is marked, but a hole
        // such as the ring's gets no node, and the call count stays at 1.
        EXPECT_EQ(buildChildEdgeTree(mask.get(), outline.node, 1, 1, calls), kEdgeTreeDone);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(scannedPixels(*mask), c.scanned);
        EXPECT_FALSE(outline.node->firstChild);
    }
}

TEST(EdgeTreeScan, RootSkipsTheLastRowAndColumn) {
    // Foreground only in the last row and column: no outline starts there.
    ImagePtr edges = maskFromText({"....#", "....#", "....#", "#####"});
    EdgeTreeNode root;
    int calls = 0;
    EXPECT_EQ(buildChildEdgeTree(edges.get(), &root, 2, 0, calls), kEdgeTreeDone);
    EXPECT_FALSE(root.firstChild);
    // The mask is 5 x 4, so the root scan covers x 0 to 3 and y 0 to 2. The last row and column
    // keep their foreground unmarked.
    EXPECT_EQ(scannedPixels(*edges), "ssss.\nssss.\nssss.\n.....\n");

    // A region reaching into the scanned area is traced whole, out to x = W
    // and y = H, even where its first pixel lies in the last column.
    ImagePtr corner = maskFromText({"....#", "....#", "...##", "....."});
    EdgeTreeNode root2;
    calls = 0;
    // Within the scanned area the region is first met at (3, 2), yet the outline has to climb the
    // unscanned last column up to row 0.
    EXPECT_EQ(buildChildEdgeTree(corner.get(), &root2, 2, 0, calls), kEdgeTreeDone);
    ASSERT_TRUE(root2.firstChild);
    EXPECT_FALSE(root2.firstChild->nextSibling);
    int maxX = 0, minY = 99;
    for (const OutlinePoint& p : root2.firstChild->contour) {
        maxX = std::max<int>(maxX, p.x);
        minY = std::min<int>(minY, p.y);
    }
    // Outline points lie on pixel corners: the right side of pixel column 4 is at x = 5.
    EXPECT_EQ(maxX, 5);
    EXPECT_EQ(minY, 0);
}

TEST(EdgeTreeBuild, NestingDepthSelectsTheLevels) {
    // An O with a dot inside, and a second shape with no hole.
    const std::vector<std::string> picture = {
        "..............",
        ".#######......",
        ".#.....#..##..",
        ".#.##..#..##..",
        ".#.##..#......",
        ".#.....#......",
        ".#######......",
        "..............",
    };
    struct Case {
        int nestingDepth;
        std::string levels;
        int calls;
    };
    // The call count is one for the root plus one per outline found. At depth 2 that is the O and
    // the second shape, then the O's hole: 1 + 2 + 1 = 4. The dot adds a fifth call at depth 3,
    // and a depth of 9 finds nothing further.
    const Case cases[] = {{0, "", 1}, {1, "1:2 ", 3}, {2, "1:2 2:1 ", 4}, {3, "1:2 2:1 3:1 ", 5}, {9, "1:2 2:1 3:1 ", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("nesting depth " + std::to_string(c.nestingDepth));
        // The marks left by one depth would spoil the next run, so the picture is turned into a
        // mask again.
        ImagePtr mask = maskFromText(picture);
        EdgeTreeNode root;
        int calls = 0;
        EXPECT_EQ(buildChildEdgeTree(mask.get(), &root, c.nestingDepth, 0, calls), kEdgeTreeDone);
        EXPECT_EQ(levelCounts(root), c.levels);
        EXPECT_EQ(calls, c.calls);
        // Values alternate with depth: 1 at odd levels, 0 at even ones.
        for (const EdgeTreeNode* node = root.firstChild.get(); node; node = nextInTreeOrder(node)) {
            EXPECT_EQ(node->value, levelOf(*node) % 2);
        }
        // Every pixel of the scanned area has been passed.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x) ASSERT_TRUE(mask->rows[y][x] & kMaskScanned) << x << "," << y;
    }
}

TEST(EdgeTreeBuild, DeepNestingNeedsNoRecursion) {
    // 150 concentric square rings: 300 levels of alternating outlines.
    const int rings = 150;
    ImagePtr mask = concentricRings(rings);
    EdgeTreeNode root;
    int calls = 0;
    // The depth allowed is far above the 300 levels present, so the picture itself ends the
    // descent.
    EXPECT_EQ(buildChildEdgeTree(mask.get(), &root, 100000, 0, calls), kEdgeTreeDone);
    // A ring gives two outlines, its outer side and its hole, each one level deeper than the last:
    // 300 outlines and the root make 301 calls.
    EXPECT_EQ(calls, 2 * rings + 1);
    int deepest = 0;
    for (const EdgeTreeNode* node = &root; node; node = nextInTreeOrder(node)) deepest = std::max(deepest, levelOf(*node));
    EXPECT_EQ(deepest, 2 * rings);
}

TEST(EdgeTreeBuild, ReportsWhyItStopped) {
    ImagePtr mask = maskFromText({"....", ".#..", "....", "...."});
    EdgeTreeNode root;
    int calls = 0;
    EXPECT_EQ(buildChildEdgeTree(nullptr, &root, 2, 0, calls), kEdgeTreeNoInput);
    EXPECT_EQ(buildChildEdgeTree(mask.get(), nullptr, 2, 0, calls), kEdgeTreeNoInput);
    // Null input is refused before the call is counted.
    EXPECT_EQ(calls, 0);

    // The pixel under an outline's first point already scanned.
    ImagePtr scanned = maskFromText({"....", ".3..", "....", "...."});
    // These are the four corners of pixel (1, 1), the one that holds 3 in the mask above.
    LoneOutline outline(contourOf({{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
    DiagnosticCapture diagnostics;
    EXPECT_EQ(buildChildEdgeTree(scanned.get(), outline.node, 2, 1, calls), kEdgeTreeIllegalValue);
    EXPECT_EQ(diagnostics.take(DiagnosticStream::Error), "** illegal background value: 3 **\n");

    // Past the call limit.
    calls = kMaxEdgeTreeCalls;
    EXPECT_EQ(buildChildEdgeTree(mask.get(), &root, 2, 0, calls), kEdgeTreeTooComplex);

    // A node that already has children says so and keeps them.
    EdgeTreeNode parent;
    parent.firstChild.reset(new EdgeTreeNode);
    parent.firstChild->parent = &parent;
    calls = 0;
    // The refused calls above were given this same mask, so finding an outline here also shows
    // that they left it usable.
    EXPECT_EQ(buildChildEdgeTree(mask.get(), &parent, 2, 0, calls), kEdgeTreeDone);
    // The earlier take emptied the stream, so this exact match also shows that hitting the call
    // limit wrote no error.
    EXPECT_EQ(diagnostics.take(DiagnosticStream::Error), "** EdgeTreeNode already has kids here? **\n");
    ASSERT_TRUE(parent.firstChild->nextSibling);  // the new one comes after
    EXPECT_FALSE(parent.firstChild->nextSibling->contour.empty());
}

TEST(EdgeTreeBuild, OutOfMemoryUnwindsKeepingWhatWasFound) {
    // Three separate squares; memory runs out while tracing.
    ImagePtr mask = uniformMask(30, 10, 0);
    fillRect(*mask, 1, 1, 5, 5, 1);
    fillRect(*mask, 10, 1, 5, 5, 1);
    fillRect(*mask, 20, 1, 5, 5, 1);
    // Raising the limit one block at a time moves the failure to successive points of the build,
    // until there is enough memory and the build completes.
    for (long blocks = 0; blocks < 8; ++blocks) {
        SCOPED_TRACE("blocks allowed: " + std::to_string(blocks));
        // The copy is made before the limit is set, and it keeps the marks of one round out of the
        // next.
        ImagePtr work = copyImage(*mask);
        EdgeTreeNode root;
        int calls = 0;
        pn_setBlockAllocationLimit(blocks);
        DiagnosticCapture diagnostics;
        const int result = buildChildEdgeTree(work.get(), &root, 3, 0, calls);
        // The limit outlasts the call, so it is lifted before the checks and before the next round
        // sets up its data.
        pn_setBlockAllocationLimit(-1);
        EXPECT_EQ(diagnostics.take(DiagnosticStream::Output), "");  // no scan went on with a broken list
        if (result == kEdgeTreeDone) continue;
        // Running out of memory shares its result code with null input.
        EXPECT_EQ(result, kEdgeTreeNoInput);
        for (const EdgeTreeNode* node = root.firstChild.get(); node; node = nextInTreeOrder(node)) {
            // Even a single pixel has an outline of four corners, so a shorter one would be a
            // broken-off trace left in the tree.
            EXPECT_GE(node->contour.size(), 4u);
        }
    }
}

TEST(ScanDiagnostics, AMissingCornerIsReportedOncePerScan) {
    // An outline with a slanted last edge: two closing corners at row 2 have
    // no opening above them.
    ImagePtr mask = uniformMask(6, 4, 1);
    LoneOutline outline(contourOf({{0, 0}, {0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 0}}));
    int calls = 0;
    DiagnosticCapture diagnostics;
    EXPECT_EQ(buildChildEdgeTree(mask.get(), outline.node, 1, 1, calls), kEdgeTreeDone);
    // The numbers are positions in the sorted corner list, counted from 0: (2, 2) is 4 and (3, 2)
    // is 5. Neither miss stops the scan.
    EXPECT_EQ(diagnostics.take(DiagnosticStream::Output),
              "\n...EdgeTree(): could not remove corner 4 \n"
              "\n...EdgeTree(): could not remove corner 5 \n");
    EXPECT_NE(diagnostics.take(DiagnosticStream::Error).find("** Diagonal points in lineutil:extractCorners **"),
              std::string::npos);
    // Two corners are missed but just the first, (2, 2), gets a report. Row 0 opens x = 0 and x =
    // 4; row 1 closes 0 and opens 1, so the scan list holds 1 and 4 when row 2 asks for 2. The
    // sorted list runs by row and then by x, while the contour keeps its own order with type 0.
    EXPECT_EQ(diagnostics.take(DiagnosticStream::ScanReport),
              "\n**** scanPolygon diagnostics ****\n"
              "Looking for : (2, 2) type 2\n"
              "Looking in the current scan list\n"
              "   (   1,    1) Type 1\n"
              "   (   4,    0) Type 1\n"
              "Working through the current sorted corner list: \n"
              " (   0,    0) Type 1\n"
              " (   4,    0) Type 1\n"
              " (   0,    1) Type 2\n"
              " (   1,    1) Type 1\n"
              " (   2,    2) Type 2\n"
              " (   3,    2) Type 2\n"
              "All based on the following contour\n"
              "   (   0,    0) Type 0\n"
              "   (   0,    1) Type 0\n"
              "   (   1,    1) Type 0\n"
              "   (   2,    2) Type 0\n"
              "   (   3,    2) Type 0\n"
              "   (   4,    0) Type 0\n"
              "\n"
              "+   +      0\n"
              "++         1\n"
              "  ++       2\n"
              "\n");
}

TEST(EdgeTreeScan, AMalformedOutlineTallerThanItsPointsIsStillSorted) {
    // Many corners (a square wave along rows 0 and 1) and one jump far down:
    // the outline spans more rows than it has points, past the room the
    // corners are counted in by row.
    PointArray contour;
    // Odd columns go down-to-up in reverse, giving (0,0) (0,1) (1,1) (1,0) (2,0) and so on, so
    // neighbouring columns join along a row.
    for (uint16_t x = 0; x < 36; ++x) {
        const uint16_t first = x % 2, second = 1 - x % 2;
        contour.append(x, first);
        contour.append(x, second);
    }
    // With these two the outline has 74 points but spans rows 0 to 300.
    contour.append(36, 300);
    contour.append(0, 300);
    ImagePtr mask = uniformMask(40, 4, 1);
    LoneOutline outline(std::move(contour));
    int calls = 0;
    DiagnosticCapture diagnostics;
    EXPECT_EQ(buildChildEdgeTree(mask.get(), outline.node, 1, 1, calls), kEdgeTreeDone);
    EXPECT_NE(diagnostics.take(DiagnosticStream::Error).find("** y split in lineutil:extractCorners **"), std::string::npos);
}

TEST(ScanDiagnostics, AnOddScanListIsReportedAndTheRowSkipped) {
    ImagePtr mask = uniformMask(5, 4, 1);
    // Row 1 opens x = 1 and x = 3, a proper pair. Row 2 closes 1 and then 2, but 2 was never
    // opened, so 3 is left alone in the scan list.
    LoneOutline outline(contourOf({{1, 1}, {1, 2}, {2, 2}, {3, 1}}));
    int calls = 0;
    DiagnosticCapture diagnostics;
    EXPECT_EQ(buildChildEdgeTree(mask.get(), outline.node, 1, 1, calls), kEdgeTreeDone);
    const std::string errors = diagnostics.take(DiagnosticStream::Error);
    EXPECT_NE(errors.find("** Scan parity violated **\n"), std::string::npos) << errors;
    // Row 1 is marked from x = 1 up to but not including x = 3; row 2, with its odd list, is left
    // unmarked.
    EXPECT_EQ(scannedPixels(*mask), ".....\n.ss..\n.....\n.....\n");
}

TEST(ScanDiagnostics, NobodyHearsThemUntilASinkIsInstalled) {
    PointList scanList;
    scanList.append(3, 1, kContourPoint);
    {
        DiagnosticCapture diagnostics;
        // A null corner list goes with a count of 0. The headings are still written, but an empty
        // contour gets no drawing after them.
        writeScanDiagnostics({2, 2, kClosingCorner, nullptr}, scanList, nullptr, 0, PointArray());
        EXPECT_EQ(diagnostics.take(DiagnosticStream::ScanReport),
                  "\n**** scanPolygon diagnostics ****\n"
                  "Looking for : (2, 2) type 2\n"
                  "Looking in the current scan list\n"
                  "   (   3,    1) Type 0\n"
                  "Working through the current sorted corner list: \n"
                  "All based on the following contour\n");
    }
    // The capture has put back the silent default: nothing reaches the standard streams.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The arguments are those that gave a report above, so silence here comes from the missing
    // sink and not from having nothing to say.
    writeScanDiagnostics({2, 2, kClosingCorner, nullptr}, scanList, nullptr, 0, PointArray());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
