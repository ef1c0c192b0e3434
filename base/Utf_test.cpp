/*
 * Checks both directions of the UTF conversion, first with tables of hand-written answers and then
 * with a round trip over the whole code space. The tables pin down how many replacements invalid
 * input gives and where decoding resumes. The round trip covers valid text alone, so the two kinds
 * of test complement each other.
 */
#include "base/Utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The answers are written out by hand from the encoding tables, with the
// replacement practice of one U+FFFD per maximal invalid subpart.
TEST(Utf, Utf8ToUtf16ReplacesWhatIsInvalidAndKeepsTheRest) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
        bool isValid;
    };
    // The s suffix keeps text after an embedded NUL, where a plain literal would be cut short. A
    // hex escape takes in all hex digits that follow, so the letters right after one are chosen
    // from outside a to f.
    const Case cases[] = {
        {"empty", "", u"", true},
        {"ascii", "rose.gif", u"rose.gif", true},
        {"embedded NUL is a character", "a\0b"s, u"a\0b"s, true},
        {"two-byte Greek", "\xCE\xB1\xCE\xB2", u"\u03B1\u03B2", true},
        {"three-byte CJK", "\xE7\x8C\xAB", u"\u732B", true},
        {"four-byte emoji becomes a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF", true},
        {"a real U+FFFD is valid", "\xEF\xBF\xBD", u"\uFFFD", true},
        {"stray continuation byte", "a\x80z", u"a\uFFFDz", false},
        {"two stray continuations, one each", "\x80\xBF", u"\uFFFD\uFFFD", false},
        {"lead byte at the end", "ab\xCE", u"ab\uFFFD", false},
        {"truncated three-byte sequence is one replacement", "\xE7\x8Cz", u"\uFFFDz", false},
        {"truncated four-byte sequence at the end", "\xF0\x9F\x98", u"\uFFFD", false},
        {"overlong two-byte slash", "\xC0\xAF", u"\uFFFD\uFFFD", false},
        {"overlong three-byte NUL", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD", false},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},
        {"F5 and FF never occur", "\xF5\xFF", u"\uFFFD\uFFFD", false},
        {"Latin-1 byte of an old ANSI name", "caf\xE9.gif", u"caf\uFFFD.gif", false},
        {"Latin-1 before an ASCII letter", "\xE9t\xE9", u"\uFFFDt\uFFFD", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One row checks three functions: the converted text, the validity verdict and the length,
        // which must equal the size of the expected UTF-16.
        EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16);
        EXPECT_EQ(isValidUtf8(c.utf8), c.isValid);
        EXPECT_EQ(utf16Length(c.utf8), c.utf16.size());
    }
}

TEST(Utf, Utf16ToUtf8ReplacesLoneSurrogates) {
    struct Case {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {"empty", u"", ""},
        {"embedded NUL", u"a\0b"s, "a\0b"s},
        {"ascii", u"C:\\photos\\rose.gif", "C:\\photos\\rose.gif"},
        {"U+007F and U+0080", u"\u007F\u0080", "\x7F\xC2\x80"},
        {"U+07FF and U+0800", u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
        {"U+FFFF", u"\uFFFF", "\xEF\xBF\xBF"},
        {"surrogate pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {"lone high surrogate at the end", u"a\xD83D", "a\xEF\xBF\xBD"},
        {"lone high surrogate before a letter", u"\xD83Dz", "\xEF\xBF\xBDz"},
        {"lone low surrogate", u"\xDE00z", "\xEF\xBF\xBDz"},
        {"reversed pair is two lone ones", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"high, high, low: the second pairs", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8FromUtf16(c.utf16), c.utf8);
    }
}

// Every code point that is not a surrogate survives both ways, and so does
// every valid pair: a walk over all of them is the oracle here.
TEST(Utf, EveryScalarValueRoundTrips) {
    // The counter is a char32_t, so stepping past 0x10FFFF ends the loop without overflow.
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        // A surrogate alone would come back as U+FFFD and fail the comparison.
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;
        std::u16string utf16;
        if (codePoint < 0x10000) {
            utf16 += static_cast<char16_t>(codePoint);
        } else {
            // The pair is worked out here because the helper in Utf.cpp is private to that file.
            // The ends of the range are D800 DC00 for U+10000 and DBFF DFFF for U+10FFFF.
            utf16 += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            utf16 += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        }
        const std::string utf8 = utf8FromUtf16(utf16);
        // Assertions stop at the first bad code point, which is printed in hex, instead of
        // reporting up to a million failures. Validity is checked separately because a round trip
        // alone wouldn't show that the bytes between are well formed.
        ASSERT_TRUE(isValidUtf8(utf8)) << std::hex << codePoint;
        ASSERT_EQ(utf16FromUtf8(utf8), utf16) << std::hex << codePoint;
    }
}

}  // namespace
