#include "iconbar/BarStrip.h"

#include <gtest/gtest.h>

// Hit-testing every pixel of the strip against the left columns of the
// buttons: the last column of each button and the bottom row hit nothing.
TEST(BarStrip, ButtonsTileTheStripLeavingEachLastColumnAndTheBottomRowToNone) {
    const int lefts[kStripButtonCount] = {0,   24,  52,  84,  108, 132, 156, 186, 216, 240,
                                          264, 288, 312, 347, 372, 396, 437, 477, 504};
    const std::vector<BarButton> buttons = stripButtons(kStripHeight);
    ASSERT_EQ(buttons.size(), static_cast<size_t>(kStripButtonCount));
    int noButtonColumns = 0;
    for (int x = -1; x <= kStripWidth; ++x) {
        int owner = -1;
        for (int i = 0; i < kStripButtonCount; ++i) {
            if (x >= lefts[i]) owner = i;
        }
        const int nextLeft = owner + 1 < kStripButtonCount ? lefts[owner + 1] : kStripWidth;
        if (x < 0 || x >= kStripWidth || x == nextLeft - 1) owner = -1;
        if (owner < 0 && x >= 0 && x < kStripWidth) ++noButtonColumns;
        for (int y = -1; y <= kStripHeight; ++y) {
            const int expected = y >= 0 && y < kStripHeight - 1 ? owner : -1;
            ASSERT_EQ(buttonAt(buttons, {x, y}), expected) << "at " << x << ", " << y;
        }
    }
    EXPECT_EQ(noButtonColumns, kStripButtonCount);
    EXPECT_EQ(drawnArea(buttons.back().area), (Rect{504, 0, kStripWidth, kStripHeight}));
}
