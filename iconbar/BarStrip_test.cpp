/*
 * Checks that the buttons' drawn rectangles, their hit areas and the hit test agree at several
 * DPIs. Buttons are laid out by stripButtons and probed through buttonAt, which has to answer an
 * index in StripButton order, or -1 for none. A hit area ends one scaled strip pixel before the
 * drawn rectangle, on the right and at the bottom, so the two are checked separately. The 96 DPI
 * layout is checked pixel by pixel first and later serves as the reference for whole factors.
 */
#include "iconbar/BarStrip.h"

#include <gtest/gtest.h>

#include "testsupport/GeometryPrinting.h"

// Hit-testing every pixel of the strip against the left columns of the
// buttons: the last column of each button and the bottom row hit nothing.
TEST(BarStrip, ButtonsTileTheStripLeavingEachLastColumnAndTheBottomRowToNone) {
    // Written out instead of read from kStripColumns, so a wrong left column in that table fails
    // here rather than agreeing with itself.
    const int lefts[kStripButtonCount] = {0,   24,  52,  84,  108, 132, 156, 186, 216, 240,
                                          264, 288, 312, 347, 372, 396, 437, 477, 504};
    const std::vector<BarButton> buttons = stripButtons(96);
    ASSERT_EQ(buttons.size(), static_cast<size_t>(kStripButtonCount));
    int noButtonColumns = 0;
    // Starts one pixel before the strip and ends one past it, as the rows do below, so the points
    // just outside are shown to hit nothing.
    for (int x = -1; x <= kStripWidth; ++x) {
        int owner = -1;
        for (int i = 0; i < kStripButtonCount; ++i) {
            // The lefts ascend, so the last one not beyond x wins: x = 30 passes 0 and 24 and ends
            // with button 1.
            if (x >= lefts[i]) owner = i;
        }
        const int nextLeft = owner + 1 < kStripButtonCount ? lefts[owner + 1] : kStripWidth;
        // Column 23 goes to nobody because the next button starts at 24. The last button has no
        // next one, so the strip's width takes that place and column 527 is dropped.
        if (x < 0 || x >= kStripWidth || x == nextLeft - 1) owner = -1;
        if (owner < 0 && x >= 0 && x < kStripWidth) ++noButtonColumns;
        for (int y = -1; y <= kStripHeight; ++y) {
            const int expected = y >= 0 && y < kStripHeight - 1 ? owner : -1;
            ASSERT_EQ(buttonAt(buttons, {x, y}), expected) << "at " << x << ", " << y;
        }
    }
    // One ownerless column per button; the range check on x keeps the two probes outside the strip
    // out of the count.
    EXPECT_EQ(noButtonColumns, kStripButtonCount);
    EXPECT_EQ(buttons.back().drawn, (Rect{504, 0, kStripWidth, kStripHeight}));
}

// Hand-worked places at the DPIs Windows offers: 96 (100 %), 120 (125 %),
// 144 (150 %) and 192 (200 %).
TEST(BarStrip, TheStripAndItsButtonsGrowWithTheDpi) {
    struct Case {
        int dpi;
        Size strip;
        StripButton button;
        Rect drawn;
        Rect hit;
    };
    // Each edge is scaled on its own and rounded down. The tile button at 120 DPI covers columns
    // 24 to 51: its left is 24 * 1.25 = 30, it is drawn up to 52 * 1.25 = 65, and its hit area
    // stops at 51 * 1.25 = 63.75, so 63. The hit bottom is 15 * 1.25 = 18.75, so 18.
    const Case cases[] = {
        {96, {528, 16}, kTabButton, {0, 0, 24, 16}, {0, 0, 23, 15}},
        {96, {528, 16}, kCloseButton, {504, 0, 528, 16}, {504, 0, 527, 15}},
        {120, {660, 20}, kTileButton, {30, 0, 65, 20}, {30, 0, 63, 18}},
        {120, {660, 20}, kCloseButton, {630, 0, 660, 20}, {630, 0, 658, 18}},
        {144, {792, 24}, kTabButton, {0, 0, 36, 24}, {0, 0, 34, 22}},
        {144, {792, 24}, kRotateButton, {520, 0, 558, 24}, {520, 0, 556, 22}},
        {144, {792, 24}, kCloseButton, {756, 0, 792, 24}, {756, 0, 790, 22}},
        {192, {1056, 32}, kMenuButton, {792, 0, 874, 32}, {792, 0, 872, 30}},
        {192, {1056, 32}, kCloseButton, {1008, 0, 1056, 32}, {1008, 0, 1054, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button) + " at " + std::to_string(c.dpi) + " DPI");
        EXPECT_EQ(stripSizeAt(c.dpi), c.strip);
        const std::vector<BarButton> buttons = stripButtons(c.dpi);
        EXPECT_EQ(buttons[c.button].drawn, c.drawn);
        EXPECT_EQ(buttons[c.button].area, c.hit);
    }
}

// Every button answers at its scaled centre and at the first and last
// pixels it owns, and not one pixel past them; the drawn buttons cover the
// scaled strip from end to end without a gap.
TEST(BarStrip, EveryButtonIsHitAtItsScaledCentreAndEdges) {
    for (int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(std::to_string(dpi) + " DPI");
        const std::vector<BarButton> buttons = stripButtons(dpi);
        const Size strip = stripSizeAt(dpi);
        // The right edge drawn so far. Each button has to start exactly there, which rules out
        // overlaps as well as gaps.
        int coveredTo = 0;
        for (int i = 0; i < kStripButtonCount; ++i) {
            SCOPED_TRACE("button " + std::to_string(i));
            const Rect& hit = buttons[i].area;
            EXPECT_EQ(buttons[i].drawn.left, coveredTo);
            coveredTo = buttons[i].drawn.right;
            // Divides once, at the end, so the half column is not lost early: for the first button
            // at 120 DPI, 23 * 120 / 192 gives 14, where halving 23 to 11 first would give 13.
            const int centreX = (kStripColumns[i].left + kStripColumns[i].right) * dpi / (2 * 96);
            const int centreY = 8 * dpi / 96;
            EXPECT_EQ(buttonAt(buttons, {centreX, centreY}), i);
            EXPECT_EQ(buttonAt(buttons, {hit.left, 0}), i);
            // The right and bottom edges are exclusive, so the last pixel owned is one less in
            // each direction.
            EXPECT_EQ(buttonAt(buttons, {hit.right - 1, hit.bottom - 1}), i);
            EXPECT_EQ(buttonAt(buttons, {hit.right, centreY}), -1) << "the scaled last column";
            EXPECT_EQ(buttonAt(buttons, {centreX, hit.bottom}), -1) << "the scaled bottom row";
            EXPECT_EQ(buttonAt(buttons, {centreX, strip.height - 1}), -1);
            EXPECT_EQ(buttons[i].drawn.bottom, strip.height);
            // The part that belongs to no button is one strip pixel, scaled.
            EXPECT_GE(buttons[i].drawn.right - hit.right, dpi / 96);
            // Rounding both edges down lets the gap vary between dpi / 96 rounded down and rounded
            // up: 1 or 2 pixels at 120 DPI, exactly 2 at 192.
            EXPECT_LE(buttons[i].drawn.right - hit.right, (dpi + 95) / 96);
        }
        EXPECT_EQ(coveredTo, strip.width);
    }
}

// At a whole factor each shown pixel belongs to whatever its strip pixel
// belongs to at 96 DPI.
TEST(BarStrip, AtAWholeFactorTheHitTestIsTheStripsOwnScaledUp) {
    const std::vector<BarButton> atStandard = stripButtons(96);
    for (int factor : {2, 3}) {
        SCOPED_TRACE("factor " + std::to_string(factor));
        const std::vector<BarButton> scaled = stripButtons(96 * factor);
        for (int y = 0; y < kStripHeight * factor; ++y) {
            for (int x = 0; x < kStripWidth * factor; ++x) {
                // Integer division leads back to the strip pixel: at factor 2, columns 46 and 47
                // both come from column 23, which no button owns.
                ASSERT_EQ(buttonAt(scaled, {x, y}), buttonAt(atStandard, {x / factor, y / factor}))
                    << "at " << x << ", " << y;
            }
        }
    }
}

TEST(BarStrip, PlacingBoundButtonsKeepsTheirBindings) {
    std::vector<BarButton> buttons = stripButtons(96);
    buttons[kMenuButton].command = 42;
    buttons[kMenuButton].flags = kActsOnPress;
    buttons[kGripButton].isActive = false;
    // Places the same vector again instead of building a new one, since a fresh one would come
    // without the bindings.
    placeStripButtons(buttons, 192);
    EXPECT_EQ(buttons[kMenuButton].command, 42);
    EXPECT_EQ(buttons[kMenuButton].flags, kActsOnPress);
    EXPECT_FALSE(buttons[kGripButton].isActive);
    // Shows that the button did move, so the kept bindings are not just the result of a call that
    // changed nothing.
    EXPECT_EQ(buttons[kMenuButton].drawn, stripButtons(192)[kMenuButton].drawn);
}
