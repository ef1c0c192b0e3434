/*
 * Checks the two halves of wheel zooming separately: gathering travel into notches, and applying
 * notches to a window. The zoom is checked once for its size and bounds, and once for the place of
 * the pointer, where a one-pixel error is allowed. Each test walks a table whose row name is
 * printed with a failure.
 */
#include "view/WheelZoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "testsupport/GeometryPrinting.h"

namespace {

const Size kLargest{4096, 3072};  // a 1024 x 768 work area times four

}  // namespace

TEST(WheelTravel, OnlyWholeNotchesZoomAndAReversalActsAtOnce) {
    struct Case {
        const char* name;
        std::vector<int> deltas, notches;
    };
    // In the carrying row 100 waits, 200 gives a notch and leaves 80, then 180 gives another and
    // leaves 60. In the turning row -60 first discards the waiting 100, so the second -60
    // completes -120.
    const Case cases[] = {
        {"one notch", {120}, {1}},
        {"one notch back", {-120}, {-1}},
        {"thirds of a notch", {40, 40, 40, 40}, {0, 0, 1, 0}},
        {"a remainder carries", {100, 100, 100}, {0, 1, 1}},
        {"several notches in one message", {360}, {3}},
        {"a fast spin", {30000}, {250}},
        {"turning back drops the remainder", {100, -60, -60}, {0, 0, -1}},
        {"back and forth by halves", {60, -60, 60, -60}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WheelTravel travel;
        std::vector<int> notches;
        // One WheelTravel serves the whole row, because the remainder must survive from one
        // message to the next.
        for (int delta : c.deltas) notches.push_back(travel.add(delta));
        EXPECT_EQ(notches, c.notches);
    }
}

TEST(WheelZoom, ScalesByAQuarterANotchWithinTheBounds) {
    struct Case {
        const char* name;
        Size window;
        int notches;
        Size expected;
    };
    // Sides are rounded to the nearest pixel after scaling: three notches make 400 x 300 into
    // 781.25 x 585.94, hence 781 x 586, and 12.5 becomes 13. At the lower bound the short side
    // decides: 20 may shrink only by 0.8 to reach 16, so 40 stops at 32.
    const Case cases[] = {
        {"one notch larger", {400, 300}, 1, {500, 375}},
        {"one notch smaller", {400, 300}, -1, {320, 240}},
        {"three notches at once", {400, 300}, 3, {781, 586}},
        {"smaller stops at 16 on the short side", {20, 40}, -1, {16, 32}},
        {"and stays there", {16, 32}, -3, {16, 32}},
        {"a tiny picture does not shrink further", {10, 12}, -1, {10, 12}},
        {"but grows", {10, 12}, 1, {13, 15}},
        {"larger stops at four work areas", {4000, 3000}, 1, {4096, 3072}},
        {"the narrower bound holds the aspect", {2000, 3000}, 2, {2048, 3072}},
        {"a window past the bound does not grow", {5000, 3000}, 1, {5000, 3000}},
        {"but shrinks", {5000, 3000}, -1, {4000, 2400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect window = rectAt({100, 50}, c.window);
        const Point pointer{100 + c.window.width / 2, 50 + c.window.height / 2};
        EXPECT_EQ(wheelZoomedWindow(window, pointer, c.notches, kLargest).size(), c.expected);
    }
}

// Whatever the window's place, the monitor's origin or the pointer's spot,
// the image point under the pointer is under it after the zoom (to a pixel).
TEST(WheelZoom, ThePointUnderThePointerStaysUnderIt) {
    struct Case {
        const char* name;
        Rect window;
        Point pointer;
        int notches;
    };
    const Case cases[] = {
        {"centre", {100, 100, 500, 400}, {300, 250}, 1},
        {"near the top-left corner", {100, 100, 500, 400}, {101, 102}, 2},
        {"near the bottom-right corner", {100, 100, 500, 400}, {499, 399}, -2},
        {"a monitor left of and above the primary", {-900, -700, -100, -100}, {-250, -600}, 1},
        {"a large window mostly off screen", {-3000, -2000, 1000, 1000}, {500, 500}, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect zoomed = wheelZoomedWindow(c.window, c.pointer, c.notches, kLargest);
        // A zoom that did nothing would pass both checks below, so the size has to change first.
        EXPECT_NE(zoomed.size(), c.window.size());
        const double acrossBefore = double(c.pointer.x - c.window.left) / c.window.width();
        const double downBefore = double(c.pointer.y - c.window.top) / c.window.height();
        // The origin comes from an integer division that drops the fraction. In the row with the
        // negative origin 650 of 800 becomes 812.5 of 1000, but the window is placed 812 left of
        // the pointer.
        EXPECT_NEAR(c.pointer.x - zoomed.left, acrossBefore * zoomed.width(), 1.0);
        EXPECT_NEAR(c.pointer.y - zoomed.top, downBefore * zoomed.height(), 1.0);
    }
}
