/*
 * Pins down outline tracing, corner extraction and the sorted scan list by comparing results with
 * hand-worked point sequences and, for tracing, with a flood fill of random masks. Lists and
 * outlines are copied into plain vectors so that gtest can compare and print a whole sequence at
 * once, so order counts as much as content. The block allocation limit is not tied to one list or
 * outline; the out-of-memory tests set it through a guard object, after building any input that
 * itself needs point storage.
 */
#include "transparency/lineutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "testsupport/DiagnosticCapture.h"
#include "testsupport/MaskFixtures.h"
#include "testsupport/RasterPolygons.h"
#include "transparency/EdgeTree.h"
#include "transparency/RegionPolygons.h"

namespace {

// The type is held as an int so that a failure prints it as a number; a uint8_t would go to the
// stream as a character.
struct P {
    int x, y, type;
    bool operator==(const P& o) const { return x == o.x && y == o.y && type == o.type; }
};
std::ostream& operator<<(std::ostream& out, const P& p) { return out << "(" << p.x << "," << p.y << "," << p.type << ")"; }

std::vector<P> pointsOf(const PointList& list) {
    std::vector<P> points;
    for (const PointNode* p = list.first(); p; p = p->next) points.push_back({p->x, p->y, p->type});
    return points;
}

std::vector<P> pointsOf(const PointArray& contour) {
    std::vector<P> points;
    for (const OutlinePoint& p : contour) points.push_back({p.x, p.y, kContourPoint});
    return points;
}

// Drops the type. The result of append is not looked at, so call this only while block allocation
// is unlimited, and with coordinates from 0 to 65535, since the casts would wrap others.
PointArray contourOf(const std::vector<P>& points) {
    PointArray contour;
    for (const P& p : points) contour.append(static_cast<uint16_t>(p.x), static_cast<uint16_t>(p.y));
    return contour;
}

PointList listOf(const std::vector<P>& points) {
    PointList list;
    for (const P& p : points) list.append(static_cast<uint16_t>(p.x), static_cast<uint16_t>(p.y), static_cast<uint8_t>(p.type));
    return list;
}

std::vector<P> contourPoints(std::initializer_list<std::pair<int, int>> xy) {
    std::vector<P> points;
    for (const auto& p : xy) points.push_back({p.first, p.second, kContourPoint});
    return points;
}

// Restores the unlimited allocation however a test ends.
struct AllocationLimit {
    explicit AllocationLimit(long blocks) { pn_setBlockAllocationLimit(blocks); }
    ~AllocationLimit() { pn_setBlockAllocationLimit(-1); }
};

TEST(TraceContour, FollowsWorkedExamples) {
    struct Case {
        const char* name;
        std::vector<std::string> mask;
        int x, y;
        uint8_t value;
        std::vector<P> expected;
    };
    // An expected outline has one point per unit step: the 3 x 2 block gives 2 * (3 + 2) = 10
    // points, including those amid a straight side such as (2,3). Two pixels touching at a corner
    // give 4 + 4 = 8, with (2,2) listed twice. The walking direction is part of the expectation:
    // lone pixels go right first, the larger regions go down first. Each start is its region's
    // first pixel in raster order.
    const Case cases[] = {
        {"lone pixel, clockwise from its top-left corner", {"...", ".#.", "..."}, 1, 1, 1,
         contourPoints({{1, 1}, {2, 1}, {2, 2}, {1, 2}})},
        {"two pixels side by side, down the left side first", {"....", ".##.", "...."}, 1, 1, 1,
         contourPoints({{1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 1}, {2, 1}})},
        {"3 x 2 block", {".....", ".###.", ".###.", "....."}, 1, 1, 1,
         contourPoints({{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {4, 2}, {4, 1}, {3, 1}, {2, 1}})},
        {"lone pixel in the bottom-right corner reaches x = W and y = H", {"...", "...", "..#"}, 2, 2, 1,
         contourPoints({{2, 2}, {3, 2}, {3, 3}, {2, 3}})},
        {"pixels touching at a corner pass it twice", {"....", ".#..", "..#.", "...."}, 1, 1, 1,
         contourPoints({{1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 2}, {2, 2}, {2, 1}})},
        {"a hole traced with value 0", {"####", "#..#", "####"}, 1, 1, 0,
         contourPoints({{1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 1}, {2, 1}})},
        {"scanned pixels (value 3) are not part of the region", {"....", ".#3.", "...."}, 1, 1, 1,
         contourPoints({{1, 1}, {2, 1}, {2, 2}, {1, 2}})},
        {"region filling the whole mask", {"##", "##"}, 0, 0, 1,
         contourPoints({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr mask = maskFromText(c.mask);
        EXPECT_EQ(pointsOf(traceContour(*mask, c.x, c.y, c.value)), c.expected);
    }
}

TEST(TraceContour, StartOutsideTheMaskGivesNothing) {
    // Each pixel has the traced value, so an empty result can come only from the position of the
    // start. Valid starts run to (3,2), which makes (4,0) and (0,3) the first ones past the far
    // sides.
    ImagePtr mask = uniformMask(4, 3, 1);
    const std::pair<int, int> starts[] = {{4, 0}, {0, 3}, {-1, 0}, {0, -1}, {4, 3}};
    for (const auto& start : starts) {
        SCOPED_TRACE(std::to_string(start.first) + "," + std::to_string(start.second));
        EXPECT_TRUE(traceContour(*mask, start.first, start.second, 1).empty());
    }
}

TEST(TraceContour, RefusesMasksWhoseCornersPass16Bits) {
    // One row 65 536 pixels wide: its right edge would be corner x = 65 536,
    // which wraps to 0 in 16 bits.
    ImagePtr wide(newImageData());
    ASSERT_TRUE(allocatePixels(*wide, 65536, 1, 8));
    // Setting the full row makes the region reach the right edge and gives the start pixel the
    // traced value, so the refusal is due to the width and not to the start.
    std::fill(wide->rows[0], wide->rows[0] + 65536, uint8_t{1});
    EXPECT_TRUE(traceContour(*wide, 0, 0, 1).empty());
}

// The fill of an outline, by the even-odd rule, must be the region it was
// traced from plus every pixel the region cuts off from the outside. Checked
// on random masks straight from noise, pixels touching at corners included.
TEST(TraceContour, OutlineEnclosesExactlyItsRegionAndItsHoles) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ImagePtr mask = randomStructuredMask(seed, 24);
        const int width = imageWidth(*mask), height = mask->height;
        const uint8_t value = seed % 2 ? 1 : 0;
        // The region of the first pixel of `value`, 8-connected.
        int startX = -1, startY = -1;
        // Searching row by row finds the region's first pixel in raster order, which
        // traceContour() needs for its walk to be sure to close. The break leaves only the inner
        // loop; startX < 0 in the condition ends the outer one.
        for (int y = 0; y < height && startX < 0; ++y) {
            for (int x = 0; x < width; ++x) {
                if (mask->rows[y][x] == value) {
                    startX = x;
                    startY = y;
                    break;
                }
            }
        }
        if (startX < 0) continue;
        std::vector<uint8_t> region(static_cast<size_t>(width * height), 0);
        std::vector<std::pair<int, int>> work{{startX, startY}};
        region[static_cast<size_t>(startY * width + startX)] = 1;
        // Pixels are marked before they are pushed, so each enters the stack once. The step dx =
        // dy = 0 needs no test of its own, because that pixel is marked already.
        while (!work.empty()) {
            const auto [x, y] = work.back();
            work.pop_back();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const size_t i = static_cast<size_t>(ny * width + nx);
                    if (region[i] || mask->rows[ny][nx] != value) continue;
                    region[i] = 1;
                    work.push_back({nx, ny});
                }
            }
        }
        // Outside: reached from beyond the border through non-region pixels, 4-connected.
        std::vector<uint8_t> outside(region.size(), 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Only border pixels not yet reached start a fill. Four-way steps are the
                // counterpart of the region's eight-way ones: region pixels (2,1), (1,2), (3,2)
                // and (2,3) touch only at corners yet enclose (2,2), and a diagonal step would
                // slip between them and mark that hole as outside.
                if (x != 0 && y != 0 && x != width - 1 && y != height - 1) continue;
                const size_t i = static_cast<size_t>(y * width + x);
                if (region[i] || outside[i]) continue;
                outside[i] = 1;
                work.push_back({x, y});
                while (!work.empty()) {
                    const auto [px, py] = work.back();
                    work.pop_back();
                    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                    for (const auto& s : steps) {
                        const int nx = px + s[0], ny = py + s[1];
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const size_t j = static_cast<size_t>(ny * width + nx);
                        if (region[j] || outside[j]) continue;
                        outside[j] = 1;
                        work.push_back({nx, ny});
                    }
                }
            }
        }

        // Put the outline through the region list to rasterise it.
        EdgeTreeNode root;
        root.firstChild.reset(new EdgeTreeNode);
        root.firstChild->parent = &root;
        // The value is 1 even when zeros were traced, since the comparison below expects 1 inside
        // the outline whichever value the region has.
        root.firstChild->value = 1;
        root.firstChild->contour = traceContour(*mask, startX, startY, value);
        ASSERT_FALSE(root.firstChild->contour.empty()) << maskToText(*mask);
        RegionPolygons polygons;
        ASSERT_TRUE(polygons.buildFrom(root));
        std::string error;
        const std::vector<uint8_t> filled = rasterisePolygons(polygons, width, height, error);
        EXPECT_EQ(error, "");
        // Index i stands for y * width + x. An enclosed hole is expected as 1 just like the
        // region, because neither was marked as outside.
        for (size_t i = 0; i < filled.size(); ++i) {
            ASSERT_EQ(filled[i], outside[i] ? 0 : 1)
                << "pixel " << i % width << "," << i / width << "\n" << maskToText(*mask);
        }
    }
}

TEST(TraceContour, OutOfMemoryLeavesNothingBehind) {
    // A 200 x 200 square needs 800 points: an array grown three times.
    ImagePtr mask = uniformMask(202, 202, 0);
    fillRect(*mask, 1, 1, 200, 200, 1);
    // The outline's room goes 256, 512, 1024. With 0 blocks allowed the first point fails, with 1
    // the 257th and with 2 the 513th, so each pass stops the trace at a different growth, and a
    // partly built outline must not be returned.
    for (long blocks = 0; blocks < 3; ++blocks) {
        SCOPED_TRACE("blocks allowed: " + std::to_string(blocks));
        AllocationLimit limit(blocks);
        EXPECT_TRUE(traceContour(*mask, 1, 1, 1).empty());
    }
    // A lone pixel needs its first block too.
    ImagePtr lone = maskFromText({"...", ".#.", "..."});
    AllocationLimit none(0);
    EXPECT_TRUE(traceContour(*lone, 1, 1, 1).empty());
}

TEST(ExtractCorners, TagsWhereVerticalEdgesBeginAndEnd) {
    struct Case {
        const char* name;
        std::vector<P> contour;
        std::vector<P> expected;
    };
    // A tag tells which end of a vertical edge the corner is, whatever the walking direction: in
    // the first case (1,2), reached going down, and (3,2), left going up, are both lower ends and
    // so closing. Points amid a straight side, such as (2,2) there, disappear. The outline's first
    // point comes last in the result.
    const Case cases[] = {
        {"two pixels side by side", contourPoints({{1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 1}, {2, 1}}),
         {{1, 2, kClosingCorner}, {3, 2, kClosingCorner}, {3, 1, kOpeningCorner}, {1, 1, kOpeningCorner}}},
        {"lone pixel square", contourPoints({{4, 7}, {5, 7}, {5, 8}, {4, 8}}),
         {{5, 7, kOpeningCorner}, {5, 8, kClosingCorner}, {4, 8, kClosingCorner}, {4, 7, kOpeningCorner}}},
        {"points inside a vertical run are skipped", contourPoints({{1, 1}, {1, 2}, {1, 3}, {2, 3}, {2, 2}, {2, 1}}),
         {{1, 3, kClosingCorner}, {2, 3, kClosingCorner}, {2, 1, kOpeningCorner}, {1, 1, kOpeningCorner}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int count = -1;
        PointList corners = extractCorners(contourOf(c.contour), count);
        EXPECT_EQ(pointsOf(corners), c.expected);
        EXPECT_EQ(count, static_cast<int>(c.expected.size()));
    }
}

TEST(ExtractCorners, ReportsMalformedStepsAndGoesOn) {
    struct Case {
        const char* name;
        std::vector<P> contour;
        const char* message;
    };
    // Each contour breaks one kind of rule: (1,1) to (2,2) changes both coordinates, (1,1) to
    // (3,1) skips x = 2, (1,1) to (1,3) skips y = 2, and a repeated (1,1) is a step of no length.
    const Case cases[] = {
        {"diagonal step", contourPoints({{1, 1}, {2, 2}, {1, 2}}), "\n** Diagonal points in lineutil:extractCorners **\n"},
        {"x split", contourPoints({{1, 1}, {3, 1}, {3, 2}, {1, 2}}), "\n** x split in lineutil:extractCorners **\n"},
        {"y split", contourPoints({{1, 1}, {1, 3}, {2, 3}, {2, 1}}), "\n** y split in lineutil:extractCorners **\n"},
        {"redundant point", contourPoints({{1, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 1}}),
         "\n** Redundant points in lineutil:extractCorners **\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int count = 0;
        DiagnosticCapture diagnostics;
        PointList corners = extractCorners(contourOf(c.contour), count);
        const std::string messages = diagnostics.take(DiagnosticStream::Error);
        // Searches instead of comparing whole texts, since one contour can break a rule twice: the
        // x split case also jumps from (3,2) back to (1,2).
        EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
        EXPECT_GT(count, 0);  // it went on
    }
    // A traced outline breaks no rule.
    ImagePtr mask = maskFromText({"......", ".####.", ".#..#.", ".####.", "......"});
    int count = 0;
    DiagnosticCapture diagnostics;
    extractCorners(traceContour(*mask, 1, 1, 1), count);
    EXPECT_EQ(diagnostics.take(DiagnosticStream::Error), "");
}

TEST(ExtractCorners, OutOfMemoryGivesNoCorners) {
    // Traced before the limit is set, so that the failure falls on the corner list and not on the
    // outline.
    PointArray contour = traceContour(*maskFromText({"...", ".#.", "..."}), 1, 1, 1);
    AllocationLimit none(0);
    int count = -1;
    EXPECT_TRUE(extractCorners(contour, count).empty());
    EXPECT_EQ(count, 0);
}

TEST(ScanList, InsertKeepsOrderAndRemoveTakesTheFirstMatch) {
    PointList list = listOf({{3, 0, 1}, {5, 0, 1}, {8, 0, 1}});
    // The y of 9 tells the new node from the (5,0) already there, which shows that it went behind
    // its equal.
    EXPECT_TRUE(pn_insert({5, 9, kOpeningCorner, nullptr}, list));
    EXPECT_EQ(pointsOf(list), (std::vector<P>{{3, 0, 1}, {5, 0, 1}, {5, 9, 1}, {8, 0, 1}}));
    EXPECT_TRUE(pn_insert({1, 9, kOpeningCorner, nullptr}, list));
    EXPECT_TRUE(pn_insert({9, 9, kOpeningCorner, nullptr}, list));
    EXPECT_EQ(pointsOf(list), (std::vector<P>{{1, 9, 1}, {3, 0, 1}, {5, 0, 1}, {5, 9, 1}, {8, 0, 1}, {9, 9, 1}}));

    EXPECT_EQ(pn_remove({5, 4, kClosingCorner, nullptr}, list), 1);  // only x counts
    EXPECT_EQ(pointsOf(list), (std::vector<P>{{1, 9, 1}, {3, 0, 1}, {5, 9, 1}, {8, 0, 1}, {9, 9, 1}}));
    EXPECT_EQ(pn_remove({9, 0, kClosingCorner, nullptr}, list), 1);  // the last node
    EXPECT_EQ(pn_remove({1, 0, kClosingCorner, nullptr}, list), 1);  // the first node
    EXPECT_EQ(pn_remove({7, 0, kClosingCorner, nullptr}, list), 0);
    EXPECT_EQ(pointsOf(list), (std::vector<P>{{3, 0, 1}, {5, 9, 1}, {8, 0, 1}}));
    // Removed nodes are reused, and the tail is still right.
    EXPECT_TRUE(pn_insert({20, 0, kOpeningCorner, nullptr}, list));
    // Removing (9,9) had to move the tail back to (8,0); with a stale tail this node would hang on
    // a removed one. Three nodes were removed and only one inserted since, so append() finds a
    // spare node and goes through insertAfter() instead of its inline path.
    EXPECT_TRUE(list.append(21, 0, kOpeningCorner));
    EXPECT_EQ(pointsOf(list), (std::vector<P>{{3, 0, 1}, {5, 9, 1}, {8, 0, 1}, {20, 0, 1}, {21, 0, 1}}));

    PointList empty;
    EXPECT_EQ(pn_remove({1, 0, kClosingCorner, nullptr}, empty), 0);
}

TEST(ScanList, InsertOutOfMemoryReportsAndLeavesTheListAlone) {
    PointList list;
    DiagnosticCapture diagnostics;
    AllocationLimit none(0);
    // A new list owns no block, so its first insertion has to allocate; in a list with room left
    // the limit would go unnoticed.
    EXPECT_FALSE(pn_insert({4, 0, kOpeningCorner, nullptr}, list));
    EXPECT_EQ(diagnostics.take(DiagnosticStream::Error), " ** Memory exhausted in lineutil:pn_insert() **\n");
    EXPECT_TRUE(list.empty());
}

}  // namespace
