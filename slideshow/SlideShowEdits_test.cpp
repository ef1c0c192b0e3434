/*
 * Checks the duration edits and the frame count list in both directions, from tables of inputs and
 * expected results. Durations go through parseDuration, which turns text and a floor into seconds
 * and milliseconds, and formatDuration, which makes the text the edit shows; one test chains the
 * two so that showing and applying agree. The frame tests pair the list's item index with the
 * base-two logarithm of its frame count, and cover values that have no partner.
 */
#include "slideshow/SlideShowEdits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Text without a usable number is expected to give the floor rather than an error, and too large a
// number the longest period, so the caller gets a duration either way.
TEST(SlideShowEdits, DurationTextGivesSecondsAndMilliseconds) {
    struct Case {
        const char* name;
        std::string text;
        // Held against the whole duration, not its milliseconds part: "1.004" is 1004 ms, above
        // the slide floor of 10, and so keeps its 4 ms.
        int32_t floorMs;
        int32_t seconds, milliseconds;
    };
    // Eighty digits overflow a 64-bit integer, which holds at most twenty, so plain multiplying
    // and adding would wrap round instead of stopping at the limit.
    const std::string eightyNines(80, '9');
    const Case cases[] = {
        {"two and a half", "2.5", kMinSlidePeriodMs, 2, 500},
        {"what the edit shows reads back", "2.500 s.", kMinSlidePeriodMs, 2, 500},
        {"the default period", "3.000 s.", kMinSlidePeriodMs, 3, 0},
        {"zero is held at the slide floor", "0", kMinSlidePeriodMs, 0, 10},
        {"below the slide floor", "0.004", kMinSlidePeriodMs, 0, 10},
        {"exactly the slide floor", "0.010", kMinSlidePeriodMs, 0, 10},
        {"zero is held at the step floor", "0", kMinDissolveStepMs, 0, 1},
        {"the default step", "0.010 s.", kMinDissolveStepMs, 0, 10},
        {"the floor only applies below a second", "1.004", kMinSlidePeriodMs, 1, 4},
        {"a decimal fraction is exact, not a binary hair below", "2.3", kMinSlidePeriodMs, 2, 300},
        {"fractions of a millisecond are cut off", "1.0019", kMinDissolveStepMs, 1, 1},
        {"leading blanks", " \t 4.25", kMinSlidePeriodMs, 4, 250},
        {"plus sign", "+7", kMinSlidePeriodMs, 7, 0},
        {"point first", ".75", kMinSlidePeriodMs, 0, 750},
        {"point last", "5.", kMinSlidePeriodMs, 5, 0},
        {"exponent", "1.5e1", kMinSlidePeriodMs, 15, 0},
        {"negative exponent", "25E-3", kMinDissolveStepMs, 0, 25},
        {"signed positive exponent", "2e+2 s.", kMinSlidePeriodMs, 200, 0},
        {"an e without digits is not an exponent", "3e s.", kMinSlidePeriodMs, 3, 0},
        {"an e and a sign without digits", "3e-", kMinSlidePeriodMs, 3, 0},
        {"many leading zeros", "0000000000000000000000000000000000000000002.5", kMinSlidePeriodMs, 2, 500},
        {"empty", "", kMinSlidePeriodMs, 0, 10},
        {"no number", "s.", kMinSlidePeriodMs, 0, 10},
        {"a point alone is no number", ". s.", kMinDissolveStepMs, 0, 1},
        {"a sign alone is no number", "-", kMinSlidePeriodMs, 0, 10},
        {"a blank between sign and digits", "- 5", kMinSlidePeriodMs, 0, 10},
        {"negative reads as nothing", "-1.5", kMinSlidePeriodMs, 0, 10},
        {"negative zero", "-0", kMinDissolveStepMs, 0, 1},
        {"infinity is no number here", "inf", kMinSlidePeriodMs, 0, 10},
        {"eighty nines are held at the longest period", eightyNines, kMinSlidePeriodMs, 2147483, 647},
        {"a huge exponent is held at the longest period", "1e999999999999999999999", kMinSlidePeriodMs, 2147483,
         647},
        {"a tiny number is below any floor", "1e-999999999999999999999", kMinDissolveStepMs, 0, 1},
        {"zero with a huge exponent", "0e999999999", kMinSlidePeriodMs, 0, 10},
        {"just under the longest period", "2147483.646", kMinSlidePeriodMs, 2147483, 646},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Duration d = parseDuration(c.text, c.floorMs);
        EXPECT_EQ(d.seconds, c.seconds);
        EXPECT_EQ(d.milliseconds, c.milliseconds);
    }
}

TEST(SlideShowEdits, ParsingReadsOnlyTheTextItIsGiven) {
    // The view ends inside the number: the digits after it are not read.
    const std::string line = "12.3456789";
    // The view covers "12.3" while "456789" still follows in the same buffer. Reading on would
    // give 345 ms instead of 300; cutting the std::string itself would copy those digits away and
    // hide the mistake.
    const Duration d = parseDuration(std::string_view(line).substr(0, 4), kMinSlidePeriodMs);
    EXPECT_EQ(d.seconds, 12);
    EXPECT_EQ(d.milliseconds, 300);
    // An empty view that still points at real digits: only its length says there is nothing to
    // read, which leaves the step floor of 1 ms.
    const Duration e = parseDuration(std::string_view(line).substr(0, 0), kMinDissolveStepMs);
    EXPECT_EQ(e.milliseconds, 1);
}

TEST(SlideShowEdits, DurationsFormatAsTheEditsShowThem) {
    struct Case {
        const char* name;
        int32_t seconds, milliseconds;
        const char* text;
    };
    // Both parts are summed with their signs before the split: -2 s and 500 ms make -1500 ms. The
    // last row sums to -2149631131648 ms, which needs 64 bits.
    const Case cases[] = {
        {"default period", 3, 0, "3.000 s."},
        {"default step", 0, 10, "0.010 s."},
        {"half a second more", 2, 500, "2.500 s."},
        {"one millisecond", 0, 1, "0.001 s."},
        {"longest period", 2147483, 647, "2147483.647 s."},
        {"negative seconds from elsewhere", -2, 500, "-1.500 s."},
        {"milliseconds past a second from elsewhere", 1, 1500, "2.500 s."},
        {"extremes do not overflow", INT32_MIN, INT32_MIN, "-2149631131.648 s."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatDuration(c.seconds, c.milliseconds), c.text);
    }
}

TEST(SlideShowEdits, EveryStoredDurationReadsBackUnchanged) {
    // Whatever apply stores, the dialog shows; applying again must not drift.
    for (int32_t total : {1, 9, 10, 11, 999, 1000, 2300, 4095, 59999, 86400000, kMaxTimerPeriodMs}) {
        SCOPED_TRACE(total);
        // The step floor of 1 ms lets the totals 1 and 9 through; the slide floor would raise both
        // to 10.
        const Duration d = parseDuration(formatDuration(total / 1000, total % 1000), kMinDissolveStepMs);
        EXPECT_EQ(int64_t(d.seconds) * 1000 + d.milliseconds, total);
    }
}

TEST(SlideShowEdits, FrameItemsStandForTheirFrameCounts) {
    for (int item = 0; item < kFrameItemCount; ++item) {
        SCOPED_TRACE(kFrameItems[item]);
        const int32_t framesLog2 = framesLog2FromItem(item);
        // atoi stops at the blank, so "64 frames" gives 64, which must equal 1 << 6.
        EXPECT_EQ(std::atoi(kFrameItems[item]), 1 << framesLog2);  // the label's own number
        EXPECT_EQ(itemFromFramesLog2(framesLog2), item);
    }
    EXPECT_STREQ(kFrameItems[itemFromFramesLog2(6)], "64 frames");  // the default
}

TEST(SlideShowEdits, SelectionsAndSettingsOutsideTheList) {
    struct Case {
        const char* name;
        int item;
        int32_t framesLog2;
    };
    // The fallback 2 means four frames, which has no item in the table below, so mapping it back
    // selects nothing.
    const Case fromItem[] = {{"no selection", -1, 2}, {"past the list", 7, 2}, {"far below", INT32_MIN, 2}};
    for (const Case& c : fromItem) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(framesLog2FromItem(c.item), c.framesLog2);
    }
    const Case toItem[] = {{"four frames", -1, 2}, {"1024 frames", -1, 10}, {"lowest", -1, INT32_MIN},
                           {"highest", -1, INT32_MAX}};
    for (const Case& c : toItem) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(itemFromFramesLog2(c.framesLog2), c.item);
    }
}

}  // namespace
