/*
 * Runs both placement functions over tables of literal cases and compares each answer with a fixed
 * point. The functions keep no state, so the cases are independent and their order does not
 * matter. Negative coordinates stand for monitors left of or above the primary one.
 */
#include "iconbar/BarPlacement.h"

#include <gtest/gtest.h>

#include "testsupport/GeometryPrinting.h"

TEST(BarPlacement, StartsAtTheTopOfItsMonitorHalfwayAcrossTheWorkArea) {
    struct Case {
        const char* name;
        Monitor monitor;
        Size strip;
        Point expected;
    };
    // Shared by all cases but the last. The left edge is the work area's left plus half the spare
    // width: (1024 - 528) / 2 = 248, and with a taskbar at the left, 60 + (1220 - 528) / 2 = 406.
    // A spare width of -1 halves to 0, one of -28 to -14.
    const Size strip{528, 16};
    const Case cases[] = {
        {"1024 wide", {{0, 0, 1024, 768}, {0, 0, 1024, 738}}, strip, {248, 0}},
        {"odd room rounds down", {{0, 0, 1025, 768}, {0, 0, 1025, 768}}, strip, {248, 0}},
        {"taskbar at the top: the bar still starts at the monitor's top", {{0, 0, 1280, 1024}, {0, 30, 1280, 1024}},
         strip, {376, 0}},
        {"taskbar at the left: centred across what is left", {{0, 0, 1280, 1024}, {60, 0, 1280, 1024}}, strip,
         {406, 0}},
        {"narrower than the strip: rounds toward zero", {{0, 0, 527, 400}, {0, 0, 527, 400}}, strip, {0, 0}},
        {"far narrower", {{0, 0, 500, 400}, {0, 0, 500, 400}}, strip, {-14, 0}},
        {"a monitor left of and above the primary", {{-1280, -1024, 0, 0}, {-1280, -1024, 0, -40}}, strip,
         {-904, -1024}},
        {"a monitor right of the primary, lower", {{1920, 200, 3200, 1224}, {1920, 200, 3200, 1224}}, strip,
         {2296, 200}},
        {"twice the DPI: twice the strip", {{0, 0, 2048, 1536}, {0, 0, 2048, 1476}}, {1056, 32}, {496, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(initialBarPosition(c.monitor, c.strip), c.expected);
    }
}

TEST(BarPlacement, ADraggedBarKeepsItsGripUnderThePointerAndSnapsToTheTopOfItsMonitor) {
    struct Case {
        const char* name;
        Point pointer;
        int monitorTop;
        Point expected;
    };
    // Taken off every pointer before the snap is decided: {600, 12} puts the top at 4, which is
    // under 5 and becomes 0, while {600, 13} puts it at 5 and stays. With the monitor's top at
    // -900 the limit is -895, so -896 snaps.
    const Point grab{440, 8};
    const Case cases[] = {
        {"well below the top", {600, 300}, 0, {160, 292}},
        {"exactly 5 below the top follows", {600, 13}, 0, {160, 5}},
        {"4 below the top snaps", {600, 12}, 0, {160, 0}},
        {"at the top", {600, 8}, 0, {160, 0}},
        {"above the screen snaps too", {600, -100}, 0, {160, 0}},
        {"left of the screen is allowed", {10, 200}, 0, {-430, 192}},
        {"a monitor above the primary: 5 below its top follows", {600, -887}, -900, {160, -895}},
        {"a monitor above the primary: 4 below its top snaps", {600, -888}, -900, {160, -900}},
        {"a lower monitor: above its top snaps to it", {2400, 190}, 200, {1960, 200}},
        {"a lower monitor: 5 below its top follows", {2400, 213}, 200, {1960, 205}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(draggedBarPosition(c.pointer, grab, c.monitorTop), c.expected);
    }
}
