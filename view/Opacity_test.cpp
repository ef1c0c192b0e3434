/*
 * Checks that stepping and the conversion to alpha both hold their input to 10..100, even for
 * extreme numbers.
 */
#include "view/Opacity.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Opacity, StepsByTenWithinTenToAHundred) {
    struct Case {
        int percent, steps, expected;
    };
    // The start is clamped before the step: 250 counts as 100 and ends at 90, and -40 counts as 10
    // and ends at 30. INT_MIN and INT_MAX would overflow if multiplied by ten unclamped.
    const Case cases[] = {
        {100, -1, 90}, {100, 1, 100}, {20, -1, 10},  {10, -1, 10},      {10, 1, 20},
        {75, -1, 65},  {75, 3, 100},  {25, -2, 10},  {100, -9, 10},     {100, INT_MIN, 10},
        {10, INT_MAX, 100},           {0, 0, 10},    {250, -1, 90},     {-40, 2, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% by " << c.steps);
        EXPECT_EQ(steppedOpacity(c.percent, c.steps), c.expected);
    }
}

TEST(Opacity, AlphaOfAPercentNeverVanishes) {
    struct Case {
        int percent;
        uint8_t alpha;
    };
    // Rounding: 50 gives (12750 + 50) / 100 = 128, and 75 gives 19175 / 100 = 191.
    const Case cases[] = {{100, 255}, {50, 128}, {10, 26}, {0, 26}, {-5, 26}, {75, 191}, {25, 64}, {1000, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(opacityAlpha(c.percent), c.alpha);
    }
}
