/*
 * Pins the exact pixel at which each zone, the splash's hot spot and each drag distance begins.
 * The tables pair points on either side of a limit, so changing a constant by one, or a strict
 * comparison to an inclusive one, fails a named case.
 */
#include "view/MouseZones.h"

#include <gtest/gtest.h>

TEST(MouseZones, PressesPickTheCornerTheStripOrTheMoveZone) {
    struct Case {
        const char* name;
        Point client;
        Size window;
        MouseZone expected;
    };
    // At this size the corner starts at x 589 and y 389, as 600 - 589 = 11 is below 12. The strip
    // spans x 201 to 399 in rows 0 to 11.
    const Size w{600, 400};
    const Case cases[] = {
        {"the corner's top-left pixel", {589, 389}, w, MouseZone::ResizeCorner},
        {"the last pixel", {599, 399}, w, MouseZone::ResizeCorner},
        {"one column left of the corner", {588, 389}, w, MouseZone::Move},
        {"one row above the corner", {589, 388}, w, MouseZone::Move},
        {"the strip's left end", {201, 0}, w, MouseZone::RotateStrip},
        {"the strip's right end", {399, 11}, w, MouseZone::RotateStrip},
        {"left of the strip", {200, 5}, w, MouseZone::Move},
        {"right of the strip", {400, 5}, w, MouseZone::Move},
        {"below the strip", {300, 12}, w, MouseZone::Move},
        {"the middle", {300, 200}, w, MouseZone::Move},
        // In a 16 x 16 window the corner covers all but the first four
        // rows and columns; the strip is x 7 to 9 of the top five rows.
        {"a small window's corner first", {8, 8}, {16, 16}, MouseZone::ResizeCorner},
        {"a small window's strip", {8, 3}, {16, 16}, MouseZone::RotateStrip},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure, which otherwise shows just the two values.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zoneAt(c.client, c.window), c.expected);
    }
}

TEST(MouseZones, TheSplashPointsOnlyAwayFromItsEdges) {
    struct Case {
        const char* name;
        Point client;
        bool expected;
    };
    // The far edges are measured from the size and not from the last pixel: x 146 is 156 - 146 =
    // 10 away and fails, while x 11 on the left passes.
    const Size splash{156, 156};
    const Case cases[] = {
        {"centre", {78, 78}, true},          {"11 from the left", {11, 78}, true},
        {"10 from the left", {10, 78}, false}, {"10 from the right", {146, 78}, false},
        {"17 from the top", {78, 17}, true}, {"16 from the top", {78, 16}, false},
        {"16 from the bottom", {78, 140}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSplashHotSpot(c.client, splash), c.expected);
    }
}

TEST(MouseZones, EachGestureHasItsOwnDistance) {
    struct Case {
        const char* name;
        Point now;
        bool click, rotate, rightDrag;
    };
    // Away from the origin, so that travel in both directions can be tried and a function that
    // ignored the press point would fail.
    const Point press{100, 100};
    // The slops are 4 for a click, 5 for a right drag and 16 for a rotation, and travel must
    // exceed them. So 5 left ends the click alone, 6 up also starts a right drag, and rotation
    // waits for 17 sideways.
    const Case cases[] = {
        {"still", {100, 100}, false, false, false},
        {"4 right", {104, 100}, false, false, false},
        {"5 left", {95, 100}, true, false, false},
        {"5 down", {100, 105}, true, false, false},
        {"6 up", {100, 94}, true, false, true},
        {"16 right", {116, 100}, true, false, true},
        {"17 right", {117, 100}, true, true, true},
        {"17 left", {83, 100}, true, true, true},
        {"40 down: rotation ignores it", {100, 140}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasLeftClickDistance(press, c.now), c.click);
        EXPECT_EQ(hasRotateDistance(press, c.now), c.rotate);
        EXPECT_EQ(hasRightDragDistance(press, c.now), c.rightDrag);
    }
}
