/*
 * Feeds layouts to parseLayout as text in memory, and to readLayoutFile and layoutFileVersion as
 * real files, then compares the version, the consolidated mark and the records that come back.
 * Several tests walk a table of named cases, with SCOPED_TRACE putting the case's name into a
 * failure. Tests that write files hold a TemporaryFolder for their whole body, because its
 * destructor deletes what they wrote. Joining a consolidated name to the layout's folder depends
 * on where the file lies, so it is checked through files only.
 */
#include "layoutfile/LayoutReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "layoutfile/LayoutPaths.h"
#include "layoutfile/LayoutRecordPrinting.h"
#include "layoutfile/LayoutText.h"

namespace {

// The same text as the system's text mode writes it on Windows.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The input must have plain LF ends, as an LF already behind a CR would get a second one.
        // A last line without an LF gets no CR, so such a line is the same in both passes.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void expectLayout(const Layout& layout, int version, bool isConsolidated, const std::vector<LayoutRecord>& records) {
    // EXPECT rather than ASSERT, so that a wrong version still shows which records came out.
    // Refused text is checked with version 0, false and an empty list, which proves that nothing
    // was kept from it.
    EXPECT_EQ(layout.version, version);
    EXPECT_EQ(layout.isConsolidated, isConsolidated);
    EXPECT_EQ(layout.records, records);
}

// 3 + 1200 + 9 = 1212 bytes: long for a path, but far below kLongestRecordLine (98461), so its
// line has to be read whole and not skipped.
const std::string kLongPath = "C:\\" + std::string(1200, 'x') + "\\deep.jpg";

TEST(LayoutReader, ReadsEveryRecordOfTextWithLfOrCrLf) {
    struct Case {
        const char* name;
        std::string text;
        int version;
        bool isConsolidated;
        std::vector<LayoutRecord> records;
    };
    // Records that leave out the last two values expect the defaults, opacity 100 and no
    // click-through. In the v3R case opacity 0 comes back as 10, 250 as 100, and click-through 7
    // as true. The line of bars alone splits into no fields, since a run of separators counts as
    // one, and is skipped like the line with four fields. The fields x, 2y, +3 and - read as 0, 2,
    // 3 and 0.
    const Case cases[] = {
        {"saved layout of two windows",
         "Zavel layout file... 2\n"
         "C:\\photos\\beach.jpg|412|96|640|480|0|0|0|0|0\n"
         "C:\\photos\\logo.gif|80|300|186|173|1|15|1|2|1\n",
         2, false,
         {{"C:\\photos\\beach.jpg", 412, 96, 640, 480, false, 0, 0, 0, 0},
          {"C:\\photos\\logo.gif", 80, 300, 186, 173, true, 15, 1, 2, 1}}},
        {"consolidated layout", "Zavel layout file... 2R\nbeach.jpg|1|2|3|4|0|0|0|0|3\n", 2, true,
         {{"beach.jpg", 1, 2, 3, 4, false, 0, 0, 0, 3}}},
        {"header only", "Zavel layout file... 2\n", 2, false, {}},
        {"windows with looks",
         "Zavel layout file v3\nC:\\a.gif|1|2|3|4|0|0|0|0|1|50|1\nC:\\b.gif|5|6|7|8|0|0|0|0|0|100|0\n", 3, false,
         {{"C:\\a.gif", 1, 2, 3, 4, false, 0, 0, 0, 1, 50, true}, {"C:\\b.gif", 5, 6, 7, 8, false, 0, 0, 0, 0, 100, false}}},
        {"an opacity past either end is held inside",
         "Zavel layout file v3R\na.gif|1|2|3|4|0|0|0|0|0|0|0\nb.gif|1|2|3|4|0|0|0|0|0|250|7\n", 3, true,
         {{"a.gif", 1, 2, 3, 4, false, 0, 0, 0, 0, 10, false}, {"b.gif", 1, 2, 3, 4, false, 0, 0, 0, 0, 100, true}}},
        {"a record with looks missing is opaque and clickable",
         "Zavel layout file v3\nC:\\a.gif|1|2|3|4|0|0|0|0|2\n", 3, false,
         {{"C:\\a.gif", 1, 2, 3, 4, false, 0, 0, 0, 2, 100, false}}},
        {"version 2 reads no looks", "Zavel layout file... 2\nC:\\a.gif|1|2|3|4|0|0|0|0|0|40|1\n", 2, false,
         {{"C:\\a.gif", 1, 2, 3, 4, false, 0, 0, 0, 0}}},
        {"first version with commas and bars", "Zavel layout file...\nC:\\a.gif,10,20|30,40,1,15,1,2\n", 1, false,
         {{"C:\\a.gif", 10, 20, 30, 40, true, 15, 1, 2, 0}}},
        {"first version ignores a tenth field", "Zavel layout file...\nC:\\a.gif|1|2|3|4|0|0|0|0|1\n", 1, false,
         {{"C:\\a.gif", 1, 2, 3, 4, false, 0, 0, 0, 0}}},
        {"nine fields in version 2 mean no turn", "Zavel layout file... 2\nC:\\a.gif|1|2|3|4|0|0|0|0\n", 2, false,
         {{"C:\\a.gif", 1, 2, 3, 4, false, 0, 0, 0, 0}}},
        {"a comma is part of a version 2 path", "Zavel layout file... 2\nC:\\a,b.gif|1|2|3|4|0|0|0|0|0\n", 2, false,
         {{"C:\\a,b.gif", 1, 2, 3, 4, false, 0, 0, 0, 0}}},
        {"negative positions as written", "Zavel layout file... 2\nC:\\a.gif|-300|-20|3|4|0|0|0|0|0\n", 2, false,
         {{"C:\\a.gif", -300, -20, 3, 4, false, 0, 0, 0, 0}}},
        {"broken lines skipped, the rest read",
         "Zavel layout file... 2\n"
         "C:\\a.gif|1|2|3|4|0|0|0|0|0\n"
         "\n"
         "C:\\broken.gif|1|2|3\n"
         "||||||||\n"
         "C:\\b.gif|5|6|7|8|0|0|0|0|0\n",
         2, false,
         {{"C:\\a.gif", 1, 2, 3, 4, false, 0, 0, 0, 0}, {"C:\\b.gif", 5, 6, 7, 8, false, 0, 0, 0, 0}}},
        {"non-numeric fields read as zero", "Zavel layout file... 2\nC:\\a.gif|x|2y|+3|-|yes|0|0|0|two\n", 2, false,
         {{"C:\\a.gif", 0, 2, 3, 0, false, 0, 0, 0, 0}}},
        {"any non-zero marks transparency", "Zavel layout file... 2\nC:\\a.gif|1|2|3|4|-5|0|0|0|0\n", 2, false,
         {{"C:\\a.gif", 1, 2, 3, 4, true, 0, 0, 0, 0}}},
        {"last line without a line end", "Zavel layout file... 2\nC:\\a.gif|1|2|3|4|0|0|0|0|2", 2, false,
         {{"C:\\a.gif", 1, 2, 3, 4, false, 0, 0, 0, 2}}},
        {"a path longer than any line buffer",
         "Zavel layout file... 2\n" + kLongPath + "|1|2|3|4|0|0|0|0|1\nC:\\b.gif|5|6|7|8|0|0|0|0|0\n", 2, false,
         {{kLongPath, 1, 2, 3, 4, false, 0, 0, 0, 1}, {"C:\\b.gif", 5, 6, 7, 8, false, 0, 0, 0, 0}}},
        {"blanks kept in paths", "Zavel layout file... 2\n C:\\my pictures\\a b.gif |1|2|3|4|0|0|0|0|0\n", 2, false,
         {{" C:\\my pictures\\a b.gif ", 1, 2, 3, 4, false, 0, 0, 0, 0}}},
        {"a record line longer than any path allows, skipped",
         "Zavel layout file... 2\nC:\\a.gif|1|2|3|4|0|0|0|0|0\n" + std::string(kLongestRecordLine, 'x') +
             "|1|2|3|4|0|0|0|0|0\nC:\\b.gif|5|6|7|8|0|0|0|0|0\n",
         2, false,
         {{"C:\\a.gif", 1, 2, 3, 4, false, 0, 0, 0, 0}, {"C:\\b.gif", 5, 6, 7, 8, false, 0, 0, 0, 0}}},
        {"a header longer than any header", "Zavel layout file... 2" + std::string(kLongestHeaderLine, ' ') +
             "\nC:\\a.gif|1|2|3|4|0|0|0|0|0\n", 0, false, {}},
        {"not a layout", "Zavel layout file... x\nC:\\a.gif|1|2|3|4|0|0|0|0|0\n", 0, false, {}},
        {"empty text", "", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectLayout(parseLayout(c.text), c.version, c.isConsolidated, c.records);
        // The first trace is still in scope, so a failure from here on names both the case and the
        // line ends. The expected records stay the same: a CR must go with its LF and not stay in
        // the last field.
        SCOPED_TRACE("with CR LF line ends");
        expectLayout(parseLayout(withCrLf(c.text)), c.version, c.isConsolidated, c.records);
    }
}

// A stand-in for the system's ANSI code page that shows which bytes it was
// given: every byte past ASCII becomes "<XX>".
std::string markedAnsi(std::string_view ansi) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : ansi) {
        // Where char is signed, a byte such as E9 is negative; without the cast it would count as
        // below 0x80 and be copied unmarked.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            out += '<';
            // High half first, so E9 comes out as <E9>.
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0xF];
            out += '>';
        }
    }
    return out;
}

TEST(LayoutReader, ALineThatIsNotUtf8IsReadInTheAnsiCodePage) {
    struct Case {
        const char* name;
        std::string line;  // a record line, without its line end
        std::string path;  // the path read from it
    };
    // Validity is decided for the whole line, not for the path alone: in the last case the path's
    // C3 A9 is good UTF-8, but the E9 behind the last number sends the path through the decoder as
    // well. C1 A9 has the shape of a two-byte sequence, yet it would stand for 0x69, which fits in
    // one byte, and UTF-8 forbids such long forms.
    const Case cases[] = {
        {"ascii", "C:\\cafe.jpg|1|2|3|4|0|0|0|0|0", "C:\\cafe.jpg"},
        {"UTF-8", "C:\\caf\xC3\xA9.jpg|1|2|3|4|0|0|0|0|0", "C:\\caf\xC3\xA9.jpg"},
        {"UTF-8 emoji", "C:\\\xF0\x9F\x98\x80.jpg|1|2|3|4|0|0|0|0|0", "C:\\\xF0\x9F\x98\x80.jpg"},
        {"Latin-1 of an older save", "C:\\caf\xE9.jpg|1|2|3|4|0|0|0|0|0", "C:\\caf<E9>.jpg"},
        {"a code page's pair that looks like UTF-8 but is overlong", "C:\\\xC1\xA9.jpg|1|2|3|4|0|0|0|0|0",
         "C:\\<C1><A9>.jpg"},
        {"valid path, stray byte later in the line", "C:\\caf\xC3\xA9.jpg|1|2|3|4|0|0|0|0|0\xE9",
         "C:\\caf<C3><A9>.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "Zavel layout file... 2\n" + c.line + "\nC:\\next.gif|5|6|7|8|0|0|0|0|0\n";
        const Layout layout = parseLayout(text, markedAnsi);
        // ASSERT, because the checks below index both records and would read past the end of a
        // shorter vector.
        ASSERT_EQ(layout.records.size(), 2u);
        EXPECT_EQ(layout.records[0].path, c.path);
        EXPECT_EQ(layout.records[0].width, 3);
        EXPECT_EQ(layout.records[1].path, "C:\\next.gif") << "each line is judged on its own";
        EXPECT_EQ(parseLayout(text).records[0].path, c.line.substr(0, c.line.find('|')))
            << "without a decoder the bytes are kept";
    }
}

// A fresh folder of files for one test, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device entropy;
        // The random number keeps test runs that overlap out of each other's folders.
        // create_directories accepts a folder that already exists, so only this number makes the
        // folder fresh.
        path = std::filesystem::temp_directory_path() / ("zavel-layout-test-" + std::to_string(entropy()));
        std::filesystem::create_directories(path);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path); }
    std::string write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = path / name;
        // Binary mode puts LF and CR LF on disk exactly as the test wrote them. The stream is a
        // temporary that closes at the end of this statement, so the file is complete before its
        // path is returned. Writing to the same name again replaces the old content.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    std::filesystem::path path;
};

TEST(LayoutReader, ConsolidatedPathsAreCountedInCharacters) {
    const TemporaryFolder folder;
    // Written empty first, only to learn the full path and from it how much room the folder leaves
    // for a name.
    const std::string layoutPath = folder.write("set.zavel", "");
    const size_t room = kMaxImagePathLength - (layoutPath.size() - std::string("set.zavel").size());
    std::string fits, tooLong;
    // Adds room - 4 characters, and ".jpg" fills the rest, so the joined path is exactly
    // kMaxImagePathLength characters long. With a room of 200 that is 196 + 4 characters but 592
    // bytes; a limit counted in bytes could drop this record too.
    for (size_t i = 0; i + 4 < room; ++i) fits += "\xE7\x8C\xAB";  // three bytes, one character
    fits += ".jpg";
    // One character more than the room, so this record must be left out while the one at the limit
    // stays.
    tooLong = "\xE7\x8C\xAB" + fits;
    folder.write("set.zavel", "Zavel layout file... 2R\n" + fits + "|1|2|3|4|0|0|0|0|0\n" + tooLong +
                                  "|1|2|3|4|0|0|0|0|0\n");
    // The marking decoder would turn these names into "<E7>..." if the valid UTF-8 lines were
    // wrongly taken for ANSI.
    const Layout layout = readLayoutFile(layoutPath, markedAnsi);
    ASSERT_EQ(layout.records.size(), 1u);
    EXPECT_EQ(layout.records[0].path, layoutPath.substr(0, layoutPath.size() - 9) + fits);
}

TEST(LayoutReader, FileTestAcceptsOnlyTheHeader) {
    struct Case {
        const char* name;
        std::string text;
        int version;
    };
    // The header text with " 2" is 22 characters, so the padded cases are 79 and 80 characters
    // long, one at kLongestHeaderLine and one past it. The image bytes carry an explicit length of
    // 11, since a plain literal would end at its first zero byte.
    const Case cases[] = {
        {"saved layout", "Zavel layout file... 2\nC:\\a.gif|1|2|3|4|0|0|0|0|0\n", 2},
        {"consolidated with CR LF", "Zavel layout file... 2R\r\n", -2},
        {"header without a line end", "Zavel layout file...", 1},
        {"empty file", "", 0},
        {"image bytes", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + std::string(5000, '\x7F'), 0},
        {"header then a word", "Zavel layout file... two\n", 0},
        {"header on the second line", "\nZavel layout file... 2\n", 0},
        {"header of the longest length", "Zavel layout file... 2" + std::string(kLongestHeaderLine - 22, ' '), 2},
        {"header one byte longer", "Zavel layout file... 2" + std::string(kLongestHeaderLine - 21, ' '), 0},
    };
    const TemporaryFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses one file name; opening it for writing empties it, so the 5000 bytes of
        // one case do not trail behind the next.
        EXPECT_EQ(layoutFileVersion(folder.write("test.zavel", c.text).c_str()), c.version);
    }
    EXPECT_EQ(layoutFileVersion((folder.path / "missing.zavel").string().c_str()), 0);
    EXPECT_EQ(layoutFileVersion(folder.path.string().c_str()), 0) << "a folder is no layout";
}

// The long name has kMaxImagePathLength - 6 characters with its extension, and the temporary
// folder's name alone is longer than 6, so only the joined path is over the limit. None of the
// images is ever created: reading a layout must not depend on them being there.
TEST(LayoutReader, ConsolidatedImagesLieBesideTheLayout) {
    const TemporaryFolder folder;
    // Fits as a bare name, but not once joined to the folder.
    const std::string tooLong(kMaxImagePathLength - 10, 'n');
    const std::string text = "Zavel layout file... 2R\n"
                             "a.jpg|1|2|3|4|0|0|0|0|0\n" +
                             tooLong + ".jpg|1|2|3|4|0|0|0|0|0\n"
                                       "b.gif|5|6|7|8|1|15|1|2|1\n";
    const std::string layoutPath = folder.write("set.zavel", text);
    // Keeps the separator at its end, so that base + "a.jpg" is the whole expected path.
    const std::string base = layoutPath.substr(0, layoutPath.size() - std::string("set.zavel").size());

    const Layout layout = readLayoutFile(layoutPath);
    // The long record lies between these two in the file, so b.gif also shows that reading goes on
    // after one is left out.
    expectLayout(layout, 2, true,
                 {{base + "a.jpg", 1, 2, 3, 4, false, 0, 0, 0, 0}, {base + "b.gif", 5, 6, 7, 8, true, 15, 1, 2, 1}});

    // Opened by its bare name, the layout's folder is the current one.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    const Layout bare = readLayoutFile("set.zavel");
    // Restored before the checks and before the folder is removed, so that later tests do not run
    // in a folder that is gone.
    std::filesystem::current_path(previous);
    // With no folder in the layout's path nothing is put before the names, so the long one stays
    // within the limit and is kept.
    expectLayout(bare, 2, true,
                 {{"a.jpg", 1, 2, 3, 4, false, 0, 0, 0, 0},
                  {tooLong + ".jpg", 1, 2, 3, 4, false, 0, 0, 0, 0},
                  {"b.gif", 5, 6, 7, 8, true, 15, 1, 2, 1}});
}

TEST(LayoutReader, SavedPathsAreNotJoinedToTheLayoutFolder) {
    const TemporaryFolder folder;
    const std::string layoutPath = folder.write("set.zavel", "Zavel layout file... 2\r\na.jpg|1|2|3|4|0|0|0|0|0\r\n");
    // Without the consolidated mark even a bare name comes back as written.
    expectLayout(readLayoutFile(layoutPath), 2, false, {{"a.jpg", 1, 2, 3, 4, false, 0, 0, 0, 0}});
    expectLayout(readLayoutFile((folder.path / "missing.zavel").string()), 0, false, {});
}

TEST(LayoutReader, ReadsTheSampleFiles) {
    struct Case {
        const char* file;
        const char* why;
        int version;
        bool isConsolidated;
        size_t recordCount;
    };
    const Case cases[] = {
        {"saved-two-windows.zavel", "the layout this program writes", 2, false, 2},
        {"with-opacity-and-click-through.zavel", "windows that keep their looks", 3, false, 2},
        {"consolidated-two-names.zavel", "bare names joined to the layout's folder", 2, true, 2},
        {"first-version-commas.zavel", "old files separate with commas too", 1, false, 2},
        {"header-only.zavel", "saved with no window open", 2, false, 0},
        {"crlf-line-ends.zavel", "as written in text mode on Windows", 2, false, 2},
        {"broken-lines-between-records.zavel", "short and empty lines skipped", 2, false, 2},
        {"path-longer-than-255.zavel", "a line longer than the old line buffer", 2, false, 2},
        {"header-then-word-not-a-layout.zavel", "a word where the version goes", 0, false, 0},
        {"negative-positions.zavel", "a window left of and above the screen", 2, false, 1},
        {"nine-fields-no-rotation.zavel", "a record without its turns", 2, false, 1},
        {"odd-numbers.zavel", "letters and overlong digits as numbers", 2, false, 2},
        {"line-longer-than-any-record.zavel", "a line past the longest path, skipped (also a fuzz seed)", 2, false,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.why);
        // The samples are read from the source tree, so the test does not depend on the folder it
        // is started in.
        const Layout layout = readLayoutFile(std::string(ZAVEL_SOURCE_DIR) + "/layoutfile/testdata/" + c.file);
        EXPECT_EQ(layout.version, c.version);
        EXPECT_EQ(layout.isConsolidated, c.isConsolidated);
        // Only the number of records is compared; the cases given as text above check the fields
        // one by one.
        EXPECT_EQ(layout.records.size(), c.recordCount);
    }
}

}  // namespace
