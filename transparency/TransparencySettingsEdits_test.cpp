/*
 * Checks the text conversions without a window, using tables of named cases. The first test covers
 * the integer reader alone, the second goes from text to settings and back again, and the third
 * pins the exact text shown for given settings. Together they cover the nesting offset in both
 * directions and the values at the 32-bit limits.
 */
#include "transparency/TransparencySettingsEdits.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The cases cover where reading starts, where it stops and where it is held. The 80-character
// texts are the longest the dialog's buffer can hold, far beyond what even 64 bits could
// represent.
TEST(TransparencySettingsEdits, EditTextGivesTheLeadingInteger) {
    struct Case {
        const char* name;
        std::string text;
        int32_t value;
    };
    const Case cases[] = {
        {"plain", "15", 15},
        {"leading blanks", "  \t7", 7},
        {"sign", "-1", -1},
        {"plus sign", "+3", 3},
        {"stops at the first other character", "12ab3", 12},
        {"decimal point ends the number", "2.9", 2},
        {"leading zeros", "0008", 8},
        {"empty", "", 0},
        {"letters only", "abc", 0},
        {"sign alone", "-", 0},
        {"blank after the sign", "- 4", 0},
        {"two signs", "--4", 0},
        {"largest", "2147483647", INT32_MAX},
        {"smallest", "-2147483648", INT32_MIN},
        {"one past the largest is held", "2147483648", INT32_MAX},
        {"one past the smallest is held", "-2147483649", INT32_MIN},
        {"eighty digits are held", std::string(80, '9'), INT32_MAX},
        {"eighty negative digits are held", "-" + std::string(79, '9'), INT32_MIN},
    };
    for (const Case& c : cases) {
        // The case name is added to a failure message, which would otherwise not tell which row
        // failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseEditInteger(c.text), c.value);
    }
    // The view ends inside a longer string, so a reader that ran on to the terminating NUL would
    // give 1234.
    const std::string longer = "1234";
    EXPECT_EQ(parseEditInteger(std::string_view(longer).substr(0, 2)), 12);  // reads only what it is given
}

// The expected depth is one more than the typed nesting, except at the top, where 2147483647 stays
// INT32_MAX.
TEST(TransparencySettingsEdits, EditsShowAndStoreTheSettings) {
    struct Case {
        const char* name;
        const char *tolerance, *thinMask, *nesting;
        TransparencySettings stored;
    };
    const Case cases[] = {
        {"the defaults", "15", "1", "1", {15, 1, 2}},
        {"nesting 0 keeps outer outlines only", "15", "1", "0", {15, 1, 1}},
        {"empty fields store 0 and depth 1", "", "", "", {0, 0, 1}},
        {"negative nesting stores depth 0", "20", "0", "-1", {20, 0, 0}},
        {"values are stored without limits", "999", "-5", "40", {999, -5, 41}},
        {"the largest nesting does not overflow", "1", "1", "2147483647", {1, 1, INT32_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TransparencySettings s = parseTransparencyEdits(c.tolerance, c.thinMask, c.nesting);
        EXPECT_EQ(s.backgroundTolerance, c.stored.backgroundTolerance);
        EXPECT_EQ(s.thinMask, c.stored.thinMask);
        EXPECT_EQ(s.nestingDepth, c.stored.nestingDepth);
        // What the dialog would show for the stored settings reads back the same.
        const TransparencyEditTexts shown = formatTransparencyEdits(s);
        // Settings are compared rather than texts, since the text may change: an empty field comes
        // back as "0", and a typed nesting of 2147483647 comes back as 2147483646, which still
        // reads as INT32_MAX.
        const TransparencySettings again = parseTransparencyEdits(shown.tolerance, shown.thinMask, shown.nesting);
        EXPECT_EQ(again.backgroundTolerance, s.backgroundTolerance);
        EXPECT_EQ(again.thinMask, s.thinMask);
        EXPECT_EQ(again.nestingDepth, s.nestingDepth);
    }
}

// Nothing is read back here, because the smallest depth would not survive it: -2147483649 is held
// at INT32_MIN, and adding one then gives -2147483647.
TEST(TransparencySettingsEdits, SettingsShowAsDecimalWithNestingOneLess) {
    struct Case {
        const char* name;
        TransparencySettings settings;
        const char *tolerance, *thinMask, *nesting;
    };
    const Case cases[] = {
        {"defaults show 15, 1, 1", {15, 1, 2}, "15", "1", "1"},
        {"depth 0 shows -1", {0, 0, 0}, "0", "0", "-1"},
        {"the smallest depth does not overflow", {INT32_MIN, INT32_MAX, INT32_MIN}, "-2147483648", "2147483647",
         "-2147483649"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TransparencyEditTexts shown = formatTransparencyEdits(c.settings);
        EXPECT_EQ(shown.tolerance, c.tolerance);
        EXPECT_EQ(shown.thinMask, c.thinMask);
        EXPECT_EQ(shown.nesting, c.nesting);
    }
}

}  // namespace
