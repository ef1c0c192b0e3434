/*
 * Checks the timer period arithmetic and the window cycling with tables of named cases, each name
 * traced so that a failure tells which row broke. The cycling test ends with one full walk round
 * the list.
 */
#include "slideshow/SlideShowTiming.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

TEST(SlideShowTiming, PeriodIsSecondsAndMillisecondsWithinTheTimersRange) {
    struct Case {
        const char* name;
        int32_t seconds, milliseconds;
        uint32_t periodMs;
    };
    // The longest row is exact: 2147483 * 1000 + 647 = 2147483647. The rows with INT32_MAX and
    // INT32_MIN leave the 32-bit range in the multiplication, so they rely on a 64-bit sum that is
    // clamped afterwards.
    const Case cases[] = {
        {"default slide", 3, 0, 3000},
        {"default dissolve step", 0, 10, 10},
        {"two and a half", 2, 500, 2500},
        {"negative total from elsewhere", -2, 500, 0},
        {"longest", 2147483, 647, 2147483647u},
        {"past the longest", INT32_MAX, 999, 2147483647u},
        {"lowest", INT32_MIN, INT32_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timerPeriodMs(c.seconds, c.milliseconds), c.periodMs);
    }
}

// The list as window names, and which one cycling raises from the current top.
TEST(SlideShowTiming, CyclingWalksTheListInOpeningOrderAndWraps) {
    const std::vector<std::string> views = {"P", "Q", "R"};
    struct Case {
        const char* name;
        int count, current;
        bool backward;
        int target;
    };
    const Case cases[] = {
        {"R on top: forward wraps to P", 3, 2, false, 0},
        {"R on top: backward (Shift) raises Q", 3, 2, true, 1},
        {"P on top: forward raises Q", 3, 0, false, 1},
        {"P on top: backward wraps to R", 3, 0, true, 2},
        {"one window raises itself", 1, 0, false, 0},
        {"one window raises itself backward", 1, 0, true, 0},
        {"top window not in the list", 3, -1, false, -1},
        {"position past the list", 3, 3, true, -1},
        {"empty list", 0, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cycleTarget(c.current, c.count, c.backward), c.target);
    }
    // Stepping forward from each window visits every window once and comes back.
    int at = 2;
    std::string walk;
    // Starting on R, the first step wraps: positions 0, 1, 2 append P, Q, R. There are as many
    // steps as windows, so a skipped or repeated window would change the text.
    for (size_t i = 0; i < views.size(); ++i) {
        at = cycleTarget(at, int(views.size()), false);
        walk += views[size_t(at)];
    }
    EXPECT_EQ(walk, "PQR");
}

}  // namespace
