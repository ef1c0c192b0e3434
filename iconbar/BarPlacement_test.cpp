#include "iconbar/BarPlacement.h"

#include <gtest/gtest.h>

TEST(BarPlacement, StartsAtTheTopHalfwayAcrossTheWorkArea) {
    struct Case {
        const char* name;
        Rect workArea;
        Point expected;
    };
    const Size strip{528, 16};
    const Case cases[] = {
        {"1024 wide", {0, 0, 1024, 738}, {248, 0}},
        {"odd room rounds down", {0, 0, 1025, 768}, {248, 0}},
        {"taskbar at the top: the bar still starts at y 0", {0, 30, 1280, 1024}, {376, 0}},
        {"narrower than the strip: rounds toward zero", {0, 0, 527, 400}, {0, 0}},
        {"far narrower", {0, 0, 500, 400}, {-14, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(initialBarPosition(c.workArea, strip), c.expected);
    }
}

TEST(BarPlacement, ADraggedBarKeepsItsGripUnderThePointerAndSnapsToTheTop) {
    struct Case {
        const char* name;
        Point pointer;
        Point expected;
    };
    const Point grab{440, 8};
    const Case cases[] = {
        {"well below the top", {600, 300}, {160, 292}},
        {"exactly 5 below the top follows", {600, 13}, {160, 5}},
        {"4 below the top snaps", {600, 12}, {160, 0}},
        {"at the top", {600, 8}, {160, 0}},
        {"above the screen snaps too", {600, -100}, {160, 0}},
        {"left of the screen is allowed", {10, 200}, {-430, 192}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(draggedBarPosition(c.pointer, grab), c.expected);
    }
}
