/*
 * Pins the index selection and the rectangle measures at their edges: negative coordinates,
 * integer limits, and an exclusion that is absent or out of range.
 */
#include "arrange/GroupOrder.h"

#include <gtest/gtest.h>

#include <climits>

TEST(GroupOrder, CentresTruncateTowardZeroAndFarEdgesDoNotOverflow) {
    struct Case {
        const char* name;
        Rect window;
        int x, y;
    };
    // In the third row -103 + -100 = -203 halves to -101, where rounding down would give -102.
    const Case cases[] = {
        {"on the screen", {10, 20, 111, 60}, 60, 40},
        {"straddling the left edge: centre 0", {-51, 0, 50, 2}, 0, 1},
        {"left of the screen rounds up", {-103, -9, -100, -2}, -101, -5},
        {"edges near the integer limits", {INT_MAX - 10, INT_MIN, INT_MAX, INT_MIN + 4}, INT_MAX - 5, INT_MIN + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point centre = centreOf(c.window);
        EXPECT_EQ(centre.x, c.x);
        EXPECT_EQ(centre.y, c.y);
    }
}

TEST(GroupOrder, TheHeldWindowIsLeftOut) {
    EXPECT_EQ(windowsExcept(4, 2), (std::vector<std::size_t>{0, 1, 3}));
    EXPECT_EQ(windowsExcept(3, std::nullopt), (std::vector<std::size_t>{0, 1, 2}));
    // Index 7 lies past the two windows, so nothing is dropped.
    EXPECT_EQ(windowsExcept(2, 7), (std::vector<std::size_t>{0, 1}));
    // This product exceeds even an unsigned 32-bit integer.
    EXPECT_EQ(areaOf({0, 0, 70000, 70000}), int64_t(4900000000));
}
