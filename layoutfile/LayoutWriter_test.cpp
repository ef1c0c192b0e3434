/*
 * Checks the writer in two ways: against literal file texts, which fix the format byte by byte,
 * and through the reader, where parseLayout must give back the records that formatLayout was
 * handed. Fixed cases cover scripts, refused paths and the choice of version; a seeded random test
 * then covers extreme numbers and arbitrary path bytes.
 */
#include "layoutfile/LayoutWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "layoutfile/LayoutReader.h"
#include "layoutfile/LayoutRecordPrinting.h"

namespace {

TEST(LayoutWriter, WritesTheHeaderThenOneLinePerRecordInOrder) {
    // Opacity and click-through are not given and keep their defaults, which count as plain, so
    // the header says version 2.
    const std::vector<LayoutRecord> records = {
        {"C:\\photos\\beach.jpg", 412, 96, 640, 480, false, 0, 0, 0, 0},
        {"C:\\photos\\logo.gif", 80, 300, 186, 173, true, 15, 1, 2, 1},
        {"C:\\off screen.gif", -300, -20, 3, 4, false, 15, 1, 2, 3},
    };
    EXPECT_EQ(formatLayout(records, false),
              "Zavel layout file... 2\n"
              "C:\\photos\\beach.jpg|412|96|640|480|0|0|0|0|0\n"
              "C:\\photos\\logo.gif|80|300|186|173|1|15|1|2|1\n"
              "C:\\off screen.gif|-300|-20|3|4|0|15|1|2|3\n");
    // The consolidated mark changes the header only; the record lines stay the same.
    EXPECT_EQ(formatLayout({{"beach.jpg", 1, 2, 3, 4, false, 0, 0, 0, 0}}, true),
              "Zavel layout file... 2R\nbeach.jpg|1|2|3|4|0|0|0|0|0\n");
    EXPECT_EQ(formatLayout({}, false), "Zavel layout file... 2\n") << "no windows, only the header";
}

// Paths are written as their UTF-8 bytes and read back unchanged: the
// reader's decoder for older files is never asked about them.
TEST(LayoutWriter, NamesInAnyScriptReadBackAsWritten) {
    const std::vector<LayoutRecord> records = {
        {"C:\\\xE7\x85\xA7\xE7\x89\x87\\\xE7\x8C\xAB.jpg", 1, 2, 3, 4, false, 0, 0, 0, 0},      // Chinese
        {"C:\\\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1.gif", 5, 6, 7, 8, true, 15, 1, 2, 1},  // Greek
        {"C:\\smile \xF0\x9F\x98\x80.png", -9, 0, 1, 1, false, 0, 0, 0, 3},               // emoji
    };
    const std::string text = formatLayout(records, false);
    EXPECT_NE(text.find("C:\\smile \xF0\x9F\x98\x80.png|-9|0|1|1|0|0|0|0|3\n"), std::string::npos);
    bool isDecoderAsked = false;
    // Hands the bytes back unchanged, so a needless call would not show in the records. The flag
    // is what reveals it.
    const AnsiDecoder decoder = [&isDecoderAsked](std::string_view ansi) {
        isDecoderAsked = true;
        return std::string(ansi);
    };
    EXPECT_EQ(parseLayout(text, decoder).records, records);
    EXPECT_FALSE(isDecoderAsked);
}

TEST(LayoutWriter, LeavesOutPathsThatWouldNotReadBack) {
    struct Case {
        const char* name;
        std::string path;
        bool isWritable;
    };
    // Length is counted after decoding: three bytes forming one character are refused, while the
    // nine bytes of three characters pass. A CR inside a path is allowed because number fields
    // always follow the path, so it never stands right before the line end. The explicit 10 keeps
    // the bytes after the NUL in the string.
    const Case cases[] = {
        {"ordinary path", "C:\\a.gif", true},
        {"the built-in images", "Internal Resource", true},
        {"three characters", "a.j", true},
        {"three characters of several bytes each", "\xE7\x8C\xAB\xCE\xB1\xF0\x9F\x98\x80", true},
        {"one character of three bytes", "\xE7\x8C\xAB", false},
        {"two characters", "ab", false},
        {"empty", "", false},
        {"field separator", "C:\\a|b.gif", false},
        {"line end", "C:\\a\nb.gif", false},
        {"NUL", std::string("C:\\a\0b.gif", 10), false},
        {"comma and CR are text", "C:\\a,b\r.gif", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LayoutRecord record{c.path, 1, 2, 3, 4, false, 0, 0, 0, 0};
        // A second record shows that a refused path takes nothing else with it and that an
        // accepted one does not spill into the next line.
        const LayoutRecord after{"C:\\after.gif", 5, 6, 7, 8, false, 0, 0, 0, 0};
        const std::vector<LayoutRecord> wanted =
            c.isWritable ? std::vector<LayoutRecord>{record, after} : std::vector<LayoutRecord>{after};
        EXPECT_EQ(isWritableLayoutPath(c.path), c.isWritable);
        EXPECT_EQ(parseLayout(formatLayout({record, after}, false)).records, wanted);
    }
}

std::string randomPath(std::mt19937& random) {
    // Every byte but the three a path may not hold; long paths now and then.
    // Twelve bytes are at least three characters, however they decode.
    std::uniform_int_distribution<int> byte(1, 255);
    // About one path in eight may reach 3000 bytes; the others stay within 60.
    const size_t length = std::uniform_int_distribution<size_t>(12, random() % 8 == 0 ? 3000 : 60)(random);
    std::string path;
    while (path.size() < length) {
        // A forbidden byte is drawn again instead of replaced, so the path still reaches its full
        // length. NUL needs no test, since the range starts at 1.
        const char c = static_cast<char>(byte(random));
        if (c != '|' && c != '\n') path += c;
    }
    return path;
}

// A quarter of the draws spread over all of int, a quarter hit exactly one of its ends, and half
// stay between -2000 and 2000, where screen positions usually lie.
int randomNumber(std::mt19937& random) {
    switch (random() % 4) {
    case 0: return std::uniform_int_distribution<int>(INT_MIN, INT_MAX)(random);
    case 1: return random() % 2 == 0 ? INT_MIN : INT_MAX;
    default: return std::uniform_int_distribution<int>(-2000, 2000)(random);
    }
}

// Opacity and click-through need the version-3 file; a version-2 reader,
// which checks only its own header text, takes such a file for no layout.
TEST(LayoutWriter, WindowsWithLooksNeedTheThirdVersion) {
    LayoutRecord seeThrough{"C:\\a.gif", 1, 2, 3, 4, false, 0, 0, 0, 1};
    seeThrough.opacity = 40;
    LayoutRecord clickThrough{"C:\\b.gif", 5, 6, 7, 8, true, 15, 1, 2, 0};
    clickThrough.isClickThrough = true;
    const LayoutRecord plain{"C:\\c.gif", 9, 9, 9, 9, false, 0, 0, 0, 0};
    // The plain window gets "100|0" as well, because the version holds for the file and all its
    // lines must have the same fields.
    EXPECT_EQ(formatLayout({plain, seeThrough, clickThrough}, false),
              "Zavel layout file v3\n"
              "C:\\c.gif|9|9|9|9|0|0|0|0|0|100|0\n"
              "C:\\a.gif|1|2|3|4|0|0|0|0|1|40|0\n"
              "C:\\b.gif|5|6|7|8|1|15|1|2|0|100|1\n");
    const std::string consolidated = formatLayout({seeThrough}, true);
    EXPECT_EQ(consolidated, "Zavel layout file v3R\nC:\\a.gif|1|2|3|4|0|0|0|0|1|40|0\n");
    // Twenty characters is the length of the dotted header text. The two headers part right after
    // "file", so a reader comparing that text finds no match.
    EXPECT_NE(consolidated.substr(0, 20), "Zavel layout file...");
    // The copy keeps opacity 40, but its path is too short to be written, so it must not count.
    LayoutRecord unwritable = seeThrough;
    unwritable.path = "x";
    EXPECT_EQ(formatLayout({plain, unwritable}, false), "Zavel layout file... 2\nC:\\c.gif|9|9|9|9|0|0|0|0|0\n")
        << "only a record that is written asks for the third version";
}

TEST(LayoutWriter, WhatIsWrittenReadsBackAsTheSameRecords) {
    // A fixed seed makes a failing round come back on the next run; the trace names both.
    const unsigned seed = 20240611;
    std::mt19937 random(seed);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        // Between 0 and 11 records, so the file with a header alone is covered too.
        std::vector<LayoutRecord> records(random() % 12);
        for (LayoutRecord& record : records) {
            // Braced values are evaluated from left to right, which keeps the order of draws
            // fixed. The assignment also sets the two looks, which are not listed, to their
            // defaults.
            record = {randomPath(random), randomNumber(random), randomNumber(random), randomNumber(random),
                      randomNumber(random), random() % 2 == 0, randomNumber(random), randomNumber(random),
                      randomNumber(random), randomNumber(random)};
            // Gives 10 to 100. Since 100 is the plain value, a record drawn here may still need no
            // version 3, so the expected version is worked out from the values below.
            if (random() % 8 == 0) record.opacity = 10 + int(random() % 91);
            record.isClickThrough = random() % 8 == 0;
        }
        const bool isConsolidated = random() % 2 == 0;
        // The writer's own rule without its path check, which can be dropped because every random
        // path is writable.
        const bool hasLooks = std::any_of(records.begin(), records.end(), [](const LayoutRecord& record) {
            return record.opacity != 100 || record.isClickThrough;
        });
        const Layout layout = parseLayout(formatLayout(records, isConsolidated));
        EXPECT_EQ(layout.version, hasLooks ? 3 : 2);
        EXPECT_EQ(layout.isConsolidated, isConsolidated);
        // Stops the test at the first differing round, while the two checks before it let the
        // round go on.
        ASSERT_EQ(layout.records, records);
    }
}

}  // namespace
