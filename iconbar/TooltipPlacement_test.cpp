#include "iconbar/TooltipPlacement.h"

#include <gtest/gtest.h>

TEST(TooltipPlacement, SitsBelowRightOfThePointerUnlessTheDesktopEndsFirst) {
    struct Case {
        const char* name;
        Point pointer;
        Size text;
        Rect expected;
    };
    const Size desktop{1024, 768};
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
        EXPECT_EQ(tooltipRect(c.pointer, c.text, desktop), c.expected);
    }
}
