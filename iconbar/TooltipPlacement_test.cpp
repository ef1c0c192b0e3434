/*
 * Compares whole tooltip rectangles with ones worked out by hand. The first test stays at 96 DPI
 * on one monitor and steps across the right and bottom limits one pixel at a time. The second
 * changes the DPI and uses monitors whose edges are not those of the primary.
 */
#include "iconbar/TooltipPlacement.h"

#include <gtest/gtest.h>

#include "testsupport/GeometryPrinting.h"

TEST(TooltipPlacement, SitsBelowRightOfThePointerUnlessItsMonitorEndsFirst) {
    struct Case {
        const char* name;
        Point pointer;
        Size text;
        Rect expected;
    };
    const Rect monitor{0, 0, 1024, 768};
    // At 96 DPI a 90 by 15 text gives a 112 by 20 window. For a pointer at y = 732 it ends at 732
    // + 16 + 20 = 768 and stays below; at 733 it would end at 769, so it flips to 733 - 20 - 16 =
    // 697.
    const Case cases[] = {
        {"plenty of room", {300, 10}, {90, 15}, {308, 26, 420, 46}},
        {"ends exactly at the right edge", {890, 10}, {104, 15}, {898, 26, 1024, 46}},
        {"one more column: flush with the right edge", {891, 10}, {104, 15}, {898, 26, 1024, 46}},
        {"at the right edge", {1023, 10}, {104, 15}, {898, 26, 1024, 46}},
        {"ends exactly at the bottom", {300, 732}, {90, 15}, {308, 748, 420, 768}},
        {"one row lower: above the pointer, its bottom 16 above it", {300, 733}, {90, 15}, {308, 697, 420, 717}},
        {"bottom-right corner", {1020, 760}, {90, 15}, {912, 724, 1024, 744}},
        {"a long text: as wide as the text plus 22", {100, 10}, {380, 15}, {108, 26, 510, 46}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tooltipRect(c.pointer, c.text, monitor, 96), c.expected);
    }
}

TEST(TooltipPlacement, KeepsToThePointersMonitorAndGrowsWithItsDpi) {
    struct Case {
        const char* name;
        Point pointer;
        Size text;
        Rect monitor;
        int dpi;
        Rect expected;
    };
    const Rect leftOfPrimary{-1280, -200, 0, 824};
    const Rect rightOfPrimary{1024, 0, 2304, 1024};
    // At 120 DPI the extra width of 22 becomes 27.5 and is cut to 27, so a text 112 wide gives
    // 139, from 310 to 449. The text sizes are given as already measured at each DPI, so only
    // margins and distances scale.
    const Case cases[] = {
        {"at 144 DPI the margins are half again", {300, 10}, {135, 22}, {0, 0, 1024, 768}, 144, {312, 34, 480, 63}},
        {"at 192 DPI twice", {300, 10}, {180, 30}, {0, 0, 1024, 768}, 192, {316, 42, 540, 82}},
        {"at 120 DPI rounded down", {300, 10}, {112, 18}, {0, 0, 1024, 768}, 120, {310, 30, 449, 54}},
        {"a monitor left of the primary: ends at its right edge, 0", {-20, 100}, {90, 15}, leftOfPrimary, 96,
         {-112, 116, 0, 136}},
        {"a monitor left of the primary: near its bottom flips", {-600, 810}, {90, 15}, leftOfPrimary, 96,
         {-592, 774, -480, 794}},
        {"a monitor right of the primary: not held at the primary's edge", {1100, 10}, {90, 15}, rightOfPrimary, 96,
         {1108, 26, 1220, 46}},
        {"a monitor right of the primary at 192 DPI: ends at its right edge", {2300, 10}, {180, 30}, rightOfPrimary,
         192, {2080, 42, 2304, 82}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tooltipRect(c.pointer, c.text, c.monitor, c.dpi), c.expected);
    }
}
