/*
 * Checks the step for each modifier combination, then where one arrow press puts a window. The
 * second table works through the limit in all four directions: at it, just short of it, well short
 * of it and, for a move left, already past it. Work areas that do not start at the origin show
 * that limits are taken from the area's own edges.
 */
#include "view/Nudge.h"

#include <gtest/gtest.h>

TEST(Nudge, StepsGrowWithShiftAndCtrl) {
    struct Case {
        const char* name;
        // Shift comes first and Ctrl second in these initializers.
        KeyModifiers modifiers;
        int step;
    };
    const Case cases[] = {
        {"none", {false, false}, 1},
        {"Shift", {true, false}, 4},
        {"Ctrl", {false, true}, 10},
        {"Ctrl and Shift", {true, true}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nudgeStep(c.modifiers), c.step);
    }
}

TEST(Nudge, WindowsMoveByTheStepButKeepSixteenPixelsInTheWorkArea) {
    struct Case {
        const char* name;
        // Left, top, right, bottom; the windows are all 100 x 80, and the expected point is the
        // new left and top.
        Rect window;
        Rect workArea;
        NudgeDirection direction;
        KeyModifiers modifiers;
        Point expected;
    };
    // Limits here: the right edge stops at x 16 going left, the bottom edge at y 16 going up, the
    // left edge at x 1008 going right and the top edge at y 722 going down.
    const Rect screen{0, 0, 1024, 738};
    // The offset moves the near limits to 60 + 16 = 76 for the right edge and 30 + 16 = 46 for the
    // bottom edge.
    const Rect taskbarAtTopLeft{60, 30, 1024, 768};
    // Negative coordinates: the limits are -1280 + 16 = -1264 going left, -200 + 16 = -184 going
    // up and 0 - 16 = -16 going right.
    const Rect leftOfPrimary{-1280, -200, 0, 824};
    const KeyModifiers none{false, false}, shift{true, false}, ctrl{false, true}, both{true, true};
    using D = NudgeDirection;
    // For a right edge at 20 with Ctrl, the room is 20 - 16 = 4, less than the step of 10, so the
    // left goes from -80 to -84. At -50 the room is -66, which is held to 0 so that the window is
    // not pushed back right.
    const Case cases[] = {
        {"left by 1", {500, 300, 600, 380}, screen, D::Left, none, {499, 300}},
        {"up by 4", {500, 300, 600, 380}, screen, D::Up, shift, {500, 296}},
        {"right by 10", {500, 300, 600, 380}, screen, D::Right, ctrl, {510, 300}},
        {"down by 32", {500, 300, 600, 380}, screen, D::Down, both, {500, 332}},
        {"right edge at x 16 stays", {-84, 300, 16, 380}, screen, D::Left, none, {-84, 300}},
        {"right edge at x 17 moves one, not 32", {-83, 300, 17, 380}, screen, D::Left, both, {-84, 300}},
        {"right edge at x 20 with Ctrl stops at 16", {-80, 300, 20, 380}, screen, D::Left, ctrl, {-84, 300}},
        {"right edge already past the limit stays", {-150, 300, -50, 380}, screen, D::Left, none, {-150, 300}},
        {"bottom edge at y 16 stays", {500, -64, 600, 16}, screen, D::Up, both, {500, -64}},
        {"bottom edge at y 40 with both stops at 16", {500, -40, 600, 40}, screen, D::Up, both, {500, -64}},
        {"left edge at work area right - 16 stays", {1008, 300, 1108, 380}, screen, D::Right, none, {1008, 300}},
        {"left edge one short of it moves one", {1007, 300, 1107, 380}, screen, D::Right, ctrl, {1008, 300}},
        {"left edge well short moves the whole step", {900, 300, 1000, 380}, screen, D::Right, both, {932, 300}},
        {"top edge at work area bottom - 16 stays", {500, 722, 600, 802}, screen, D::Down, none, {500, 722}},
        {"top edge 3 short with Shift moves 3", {500, 719, 600, 799}, screen, D::Down, shift, {500, 722}},
        {"a taskbar at the top: bottom edge 16 below it stays", {500, -34, 600, 46}, taskbarAtTopLeft, D::Up, none,
         {500, -34}},
        {"a taskbar at the left: right edge 16 right of it stays", {-24, 300, 76, 380}, taskbarAtTopLeft, D::Left,
         none, {-24, 300}},
        {"a taskbar at the left: the work area's right still counts", {1008, 300, 1108, 380}, taskbarAtTopLeft,
         D::Right, none, {1008, 300}},
        {"a monitor left of the primary: right edge 16 inside its left stays", {-1364, 300, -1264, 380},
         leftOfPrimary, D::Left, both, {-1364, 300}},
        {"a monitor left of the primary: bottom edge 20 below its top moves 4", {-700, -280, -600, -180},
         leftOfPrimary, D::Up, ctrl, {-700, -284}},
        {"a monitor left of the primary: its right edge is at 0", {-16, 300, 84, 380}, leftOfPrimary, D::Right,
         none, {-16, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nudgedTopLeft(c.window, c.workArea, c.direction, c.modifiers), c.expected);
    }
}
