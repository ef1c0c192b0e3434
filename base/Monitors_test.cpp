/*
 * Runs both placement rules over tables of rectangles on small made-up desktops, so the outcome
 * does not depend on the screens of the machine. The first test expects an index into a desktop's
 * list, which makes the order of monitors in those lists part of the expected results. The second
 * compares whole rectangles, so a changed size fails as much as a wrong position.
 */
#include "base/Monitors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Desktops as users arrange them; the primary monitor is always first and
// starts at 0, 0.
const Monitor kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};  // taskbar at the bottom
// Ends 56 above the primary's bottom, which leaves a strip below it that is on no monitor.
const Monitor kRightSmaller{{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}};
const Monitor kLeftLower{{-1280, 200, 0, 1224}, {-1280, 200, 0, 1224}};
const Monitor kAbove{{0, -900, 1600, 0}, {0, -900, 1600, 0}};
// The work area starts 60 in from the bounds, so a place put back by the bounds would show as left
// 0.
const Monitor kBelowWithLeftTaskbar{{0, 1080, 1920, 2160}, {60, 1080, 1920, 2160}};

const std::vector<Monitor> kSideBySide{kPrimary, kRightSmaller};
const std::vector<Monitor> kStacked{kPrimary, kBelowWithLeftTaskbar};
const std::vector<Monitor> kThreeAround{kPrimary, kLeftLower, kAbove};

}  // namespace

TEST(Monitors, TheNearestMonitorIsTheOneOverlappedMostElseTheClosest) {
    struct Case {
        const char* name;
        const std::vector<Monitor>& monitors;
        Rect place;
        std::size_t expected;
    };
    // Corner case traced: the place is 200 left of the upper monitor and level with it, squared
    // 40000. The primary is 200 and 300 away, 130000, and the left one 500 below, 250000, so index
    // 2 wins. At the seam, 1820 to 2020 puts 100 columns on each side, and the tie stays with
    // index 0.
    const Case cases[] = {
        {"inside the primary", kSideBySide, {100, 100, 300, 300}, 0},
        {"inside the right one", kSideBySide, {2000, 100, 2100, 200}, 1},
        {"across the seam, more on the right", kSideBySide, {1800, 0, 2100, 100}, 1},
        {"across the seam, more on the left", kSideBySide, {1700, 0, 2000, 100}, 0},
        {"an equal share goes to the first", kSideBySide, {1820, 0, 2020, 100}, 0},
        {"below the smaller right one, on none", kSideBySide, {2500, 1100, 2600, 1200}, 1},
        {"far left of the primary, on none", kSideBySide, {-800, 10, -700, 20}, 0},
        {"on the lower one of a stack", kStacked, {10, 1500, 200, 1600}, 1},
        {"under the stack, on none", kStacked, {10, 2500, 200, 2600}, 1},
        {"on the monitor with a negative left", kThreeAround, {-1000, 500, -900, 600}, 1},
        {"on the monitor with a negative top", kThreeAround, {100, -500, 200, -400}, 2},
        {"in the corner left of the upper one, on none", kThreeAround, {-300, -400, -200, -300}, 2},
        {"left of the primary's top, on none", kThreeAround, {-300, 0, -200, 100}, 1},
        {"right of the upper one, on none, nearer the primary", kThreeAround, {1700, -50, 1800, -10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nearestMonitor(c.monitors, c.place), c.expected);
    }
}

TEST(Monitors, APlaceOnNoMonitorComesBackIntoTheNearestWorkArea) {
    struct Case {
        const char* name;
        // Bound to a temporary in the braces below, this reference keeps it alive as long as the
        // array, so the one-monitor lists are still there in the loop.
        const std::vector<Monitor>& monitors;
        Rect saved;
        Rect expected;
    };
    // A moved place stops at the edge it passed: 300 wide against a right edge of 1920 starts at
    // 1620, and 200 high against a bottom of 1024 starts at 824. An axis that already fits keeps
    // its position.
    const Case cases[] = {
        {"on the primary stays", kSideBySide, {100, 100, 400, 300}, {100, 100, 400, 300}},
        {"half off the right edge stays", kSideBySide, {3100, 100, 3400, 300}, {3100, 100, 3400, 300}},
        {"on a monitor left of the primary stays", kThreeAround, {-1200, 300, -1000, 500}, {-1200, 300, -1000, 500}},
        {"where a right monitor was", std::vector<Monitor>{kPrimary}, {2000, 100, 2300, 300}, {1620, 100, 1920, 300}},
        {"where a left monitor was", std::vector<Monitor>{kPrimary}, {-1000, 500, -700, 700}, {0, 500, 300, 700}},
        {"below the smaller right monitor", kSideBySide, {2500, 1100, 2800, 1300}, {2500, 824, 2800, 1024}},
        {"left of a stacked monitor, past its left taskbar", kStacked, {-500, 1500, -300, 1600}, {60, 1500, 260, 1600}},
        {"under the primary, above its taskbar",
         std::vector<Monitor>{kPrimary},
         {10, 1200, 110, 1300},
         {10, 940, 110, 1040}},
        {"into the upper monitor's negative top", kThreeAround, {200, -1500, 400, -1400}, {200, -900, 400, -800}},
        {"larger than the work area keeps its top-left inside",
         std::vector<Monitor>{kPrimary},
         {3000, 0, 6000, 2000},
         {0, 0, 3000, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeOnSomeMonitor(c.monitors, c.saved), c.expected);
    }
}
