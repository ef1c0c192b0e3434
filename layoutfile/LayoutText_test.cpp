/*
 * Pins down the four text primitives of layout files: judging the header, splitting a line,
 * reading a number and finding the next line. The first three tests walk tables whose row name
 * goes into the failure trace; the last feeds one buffer through the line reader until its
 * position reaches the end. Header results matter to the splitter, since the version decides both
 * the separators and how many fields are kept.
 */
#include "layoutfile/LayoutText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Zero stands for "no layout", so a file that really says 0 ends up the same as image bytes.
// Otherwise the mark flips the sign: "2R" gives -2.
TEST(LayoutText, HeaderGivesTheVersionSignedByTheConsolidatedMark) {
    struct Case {
        const char* name;
        std::string line;
        int version;
    };
    // The dotted header falls back to version 1 only when nothing follows it; a letter there gives
    // 0. The "v" header starts at version 3, so "v2" is refused while "v12" passes. Oversized
    // numbers stop at INT_MAX or -INT_MAX, not INT_MIN, because the mark may still negate them:
    // the huge negative number with "R" becomes INT_MAX.
    const Case cases[] = {
        {"saved layout", "Zavel layout file... 2", 2},
        {"consolidated layout", "Zavel layout file... 2R", -2},
        {"bare header is the first version", "Zavel layout file...", 1},
        {"first version consolidated", "Zavel layout file... 1R", -1},
        {"a later version", "Zavel layout file... 7", 7},
        {"no blank before the number", "Zavel layout file...2", 2},
        {"tab and trailing text", "Zavel layout file...\t3 extra", 3},
        {"a letter instead of a number", "Zavel layout file... x", 0},
        {"only the mark", "Zavel layout file...R", 0},
        {"zero", "Zavel layout file... 0", 0},
        {"mark after a blank", "Zavel layout file... 2 R", -2},
        {"number too large", "Zavel layout file... 99999999999999999999", INT_MAX},
        {"too large and consolidated", "Zavel layout file... -99999999999999999999R", INT_MAX},
        {"too small", "Zavel layout file... -99999999999999999999", -INT_MAX},
        {"header cut short", "Zavel layout file..", 0},
        {"different case", "zavel layout file... 2", 0},
        {"empty line", "", 0},
        {"image bytes", "GIF89a\x01\x02", 0},
        {"windows with looks", "Zavel layout file v3", 3},
        {"with looks, consolidated", "Zavel layout file v3R", -3},
        {"with looks, a later version", "Zavel layout file v12", 12},
        {"with looks claims an old version", "Zavel layout file v2", 0},
        {"with looks without a number", "Zavel layout file v", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layoutVersionOfHeader(c.line), c.version);
    }
}

// As with strtok, a run of separators counts as one and leading ones are skipped, so no field is
// ever empty.
TEST(LayoutText, SplitsLikeStrtokUpToTheFieldLimit) {
    struct Case {
        const char* name;
        std::string line;
        int version;
        std::vector<std::string> fields;
    };
    // The limit depends on the version: nine fields in version 1, ten in version 2, twelve in
    // version 3. What lies beyond is dropped, not joined to the last field.
    const Case cases[] = {
        {"ten fields", "C:\\a.jpg|1|2|3|4|5|6|7|8|9", 2, {"C:\\a.jpg", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"rest past ten ignored", "p|1|2|3|4|5|6|7|8|9|10|11", 2, {"p", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"commas are text after version 1", "a,b|1", 2, {"a,b", "1"}},
        {"commas separate in version 1", "a,b|1", 1, {"a", "b", "1"}},
        {"version 1 stops at nine", "p,1,2,3,4,5,6,7,8,9", 1, {"p", "1", "2", "3", "4", "5", "6", "7", "8"}},
        {"leading and repeated separators", "||p|||1|", 2, {"p", "1"}},
        {"mixed runs in version 1", ",|p,|,1", 1, {"p", "1"}},
        {"blanks belong to fields", " p | 1", 2, {" p ", " 1"}},
        {"only separators", "|||", 2, {}},
        {"empty line", "", 2, {}},
        {"twelve fields with looks", "p|1|2|3|4|5|6|7|8|9|50|1|x", 3,
         {"p", "1", "2", "3", "4", "5", "6", "7", "8", "9", "50", "1"}},
    };
    // Shared by all rows on purpose: fields left over from the ten-field row would show up in the
    // shorter rows after it. The views own no text, so they are copied to strings while the row's
    // line is alive.
    std::vector<std::string_view> fields;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int count = splitLayoutLine(c.line, c.version, fields);
        EXPECT_EQ(count, static_cast<int>(c.fields.size()));
        EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), c.fields);
    }
}

// Differs from atoi in one point: values outside int stop at the nearest end, so "2147483648"
// gives INT_MAX. A digit must follow the sign directly, which is why "- 5" reads as 0.
TEST(LayoutText, NumbersReadAsAtoiWithoutOverflow) {
    struct Case {
        const char* name;
        std::string field;
        int value;
    };
    const Case cases[] = {
        {"plain", "412", 412},
        {"negative", "-80", -80},
        {"plus sign", "+7", 7},
        {"leading blanks", "  \t15", 15},
        {"stops at a letter", "12px", 12},
        {"no digits", "abc", 0},
        {"sign alone", "-", 0},
        {"blank after sign", "- 5", 0},
        {"empty", "", 0},
        {"largest int", "2147483647", INT_MAX},
        {"smallest int", "-2147483648", INT_MIN},
        {"beyond int", "2147483648", INT_MAX},
        {"far beyond int", "-123456789012345678901234567890", INT_MIN},
        {"leading zeros", "0007", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseLayoutNumber(c.field), c.value);
    }
}

TEST(LayoutText, LinesEndInLfOrCrLfAndStopAtNul) {
    // The length comes from the array, less its terminator, because the text holds a NUL that
    // would end a plain C string early.
    const char raw[] = "one\r\ntwo\nthree\r\r\nfo\0ur\n\nlast";
    const std::string text(raw, sizeof raw - 1);
    std::vector<std::string> lines;
    // The loop ends only because each call moves `position` past the line it returns. After "fo"
    // that includes the skipped "ur", so the next line is the empty one.
    for (size_t position = 0; position < text.size();) lines.emplace_back(nextLayoutLine(text, position));
    // Only one CR belongs to the line end: "three\r\r\n" keeps its first.
    const std::vector<std::string> wanted = {"one", "two", "three\r", "fo", "", "last"};
    EXPECT_EQ(lines, wanted);
}

}  // namespace
