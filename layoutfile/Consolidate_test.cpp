/*
 * Tests planConsolidation and firstFreeName against a folder that exists only as a callback, which
 * answers whether a full path is taken. The table test plans layouts of one or more images and
 * checks three results together: the renamed records, the copies to make and the paths left out.
 * Each record carries its place in the input as its left number, so a renamed record can still be
 * matched with its source. The other tests cover names that run out, gaps in the numbering and
 * names too long to use.
 */
#include "layoutfile/Consolidate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "layoutfile/LayoutPaths.h"

namespace {

using Copies = std::vector<std::pair<std::string, std::string>>;

// The sizes and flags are the same for all records, because the tests read back only the path and
// the left number.
LayoutRecord recordOf(const std::string& path, int left) { return {path, left, 0, 10, 10, false, 0, 0, 0, 0}; }

// A name clash is judged without regard to case and settled by a number from 2 up, put before the
// extension. In the case with "pic (2).jpg" already in the folder, the second pic.jpg clashes with
// the first, finds 2 taken and becomes "pic (3).jpg".
TEST(Consolidate, GivesEveryImageItsOwnNameInTheFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> paths;       // bottom of the stack first
        // Full paths, matched exactly as spelled, since the callback looks them up in this set.
        std::set<std::string> existing;       // files in the folder already
        // A skipped record has no entry here, so this list can be shorter than the paths.
        std::vector<std::string> names;       // the consolidated records, in order
        // One entry for each different source: an image open twice gives two records but one copy.
        // A file already in the folder is still listed, with its own path as destination.
        Copies copies;
        std::vector<std::string> skipped;
    };
    const std::string folder = "D:\\out\\";
    // The folder takes 7 characters, so 260 - 7 - 4 leaves 249 letters; with ".jpg" the
    // destination is exactly 260 long, the most allowed.
    const std::string longName = std::string(kMaxImagePathLength - folder.size() - 4, 'n') + ".jpg";
    // One letter more makes the destination 261 long, the shortest that must be skipped.
    const std::string tooLongName = "n" + longName;
    const std::string cat = "\xE7\x8C\xAB";  // one character, three bytes
    std::string longCjkName;
    // 249 characters take 747 bytes, so a limit that counted bytes would refuse this name although
    // its destination is 260 characters long.
    for (size_t i = 0; i < kMaxImagePathLength - folder.size() - 4; ++i) longCjkName += cat;
    longCjkName += ".jpg";
    // With no dot in the name, the number has to go at the very end, after a whole two-byte
    // character.
    const std::string greek = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1";  // no extension
    // The number goes before the dot, between two four-byte characters, and must split neither.
    const std::string emoji = "\xF0\x9F\x98\x80.\xF0\x9F\x98\x80";  // an extension of one emoji
    const Case cases[] = {
        {"different names", {"C:\\a\\one.jpg", "C:\\b\\two.gif"}, {},
         {"one.jpg", "two.gif"},
         {{"C:\\a\\one.jpg", folder + "one.jpg"}, {"C:\\b\\two.gif", folder + "two.gif"}}, {}},
        {"same name from two folders", {"C:\\a\\pic.jpg", "C:\\b\\pic.jpg"}, {},
         {"pic.jpg", "pic (2).jpg"},
         {{"C:\\a\\pic.jpg", folder + "pic.jpg"}, {"C:\\b\\pic.jpg", folder + "pic (2).jpg"}}, {}},
        {"numbered name taken in the folder", {"C:\\a\\pic.jpg", "C:\\b\\pic.jpg"}, {folder + "pic (2).jpg"},
         {"pic.jpg", "pic (3).jpg"},
         {{"C:\\a\\pic.jpg", folder + "pic.jpg"}, {"C:\\b\\pic.jpg", folder + "pic (3).jpg"}}, {}},
        {"names differing in case only", {"C:\\a\\PIC.JPG", "C:\\b\\pic.jpg"}, {},
         {"PIC.JPG", "pic (2).jpg"},
         {{"C:\\a\\PIC.JPG", folder + "PIC.JPG"}, {"C:\\b\\pic.jpg", folder + "pic (2).jpg"}}, {}},
        {"one image open twice is copied once", {"C:\\a\\pic.jpg", "C:\\a\\pic.jpg"}, {},
         {"pic.jpg", "pic.jpg"}, {{"C:\\a\\pic.jpg", folder + "pic.jpg"}}, {}},
        {"the images' own folder: files already there are named",
         {"D:\\out\\one.jpg", "D:\\out\\two.gif"}, {folder + "one.jpg", folder + "two.gif"},
         {"one.jpg", "two.gif"},
         {{"D:\\out\\one.jpg", folder + "one.jpg"}, {"D:\\out\\two.gif", folder + "two.gif"}}, {}},
        {"built-in images", {"Internal Resource", "Internal Resource"}, {},
         {"Internal Resource", "Internal Resource"}, {{"Internal Resource", folder + "Internal Resource"}}, {}},
        {"names without an extension", {"C:\\a\\README", "C:\\b\\README", "C:\\c\\.hidden", "C:\\d\\.hidden"}, {},
         {"README", "README (2)", ".hidden", ".hidden (2)"},
         {{"C:\\a\\README", folder + "README"}, {"C:\\b\\README", folder + "README (2)"},
          {"C:\\c\\.hidden", folder + ".hidden"}, {"C:\\d\\.hidden", folder + ".hidden (2)"}}, {}},
        {"longest destination kept, a longer one skipped",
         {"C:\\a\\" + longName, "C:\\b\\" + tooLongName, "C:\\c\\one.jpg"}, {},
         {longName, "one.jpg"},
         {{"C:\\a\\" + longName, folder + longName}, {"C:\\c\\one.jpg", folder + "one.jpg"}},
         {"C:\\b\\" + tooLongName}},
        {"numbered name too long", {"C:\\a\\" + longName, "C:\\b\\" + longName}, {},
         {longName}, {{"C:\\a\\" + longName, folder + longName}}, {"C:\\b\\" + longName}},
        {"name too short", {"C:\\a\\ab", "C:\\a\\abc"}, {},
         {"abc"}, {{"C:\\a\\abc", folder + "abc"}}, {"C:\\a\\ab"}},
        {"name ending in a separator", {"C:\\a\\"}, {}, {}, {}, {"C:\\a\\"}},
        {"Chinese, Greek and emoji names numbered whole", 
         {"C:\\a\\" + cat + ".jpg", "C:\\b\\" + cat + ".jpg", "C:\\a\\" + greek, "C:\\b\\" + greek,
          "C:\\a\\" + emoji, "C:\\b\\" + emoji}, {},
         {cat + ".jpg", cat + " (2).jpg", greek, greek + " (2)", emoji, "\xF0\x9F\x98\x80 (2).\xF0\x9F\x98\x80"},
         {{"C:\\a\\" + cat + ".jpg", folder + cat + ".jpg"}, {"C:\\b\\" + cat + ".jpg", folder + cat + " (2).jpg"},
          {"C:\\a\\" + greek, folder + greek}, {"C:\\b\\" + greek, folder + greek + " (2)"},
          {"C:\\a\\" + emoji, folder + emoji},
          {"C:\\b\\" + emoji, folder + "\xF0\x9F\x98\x80 (2).\xF0\x9F\x98\x80"}}, {}},
        {"the length limit counts characters, not bytes", {"C:\\a\\" + longCjkName, "C:\\b\\" + cat + longCjkName},
         {}, {longCjkName}, {{"C:\\a\\" + longCjkName, folder + longCjkName}}, {"C:\\b\\" + cat + longCjkName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LayoutRecord> records;
        // The size is taken before the record is added, so it is the record's index: 0 for the
        // first path, 1 for the next.
        for (const std::string& path : c.paths) records.push_back(recordOf(path, static_cast<int>(records.size())));
        const FileExists exists = [&c](const std::string& path) { return c.existing.count(path) > 0; };

        // The plan is given the layout's own path, and the expected destinations all lie in the
        // folder part of it.
        const ConsolidationPlan plan = planConsolidation(folder + "set.zavel", records, exists);

        std::vector<std::string> names;
        std::vector<std::string> sources;  // each record's own image, found by its place
        for (const LayoutRecord& record : plan.records) {
            names.push_back(record.path);
            // A left number outside the input makes at() throw, which fails the test instead of
            // reading past the paths.
            sources.push_back(c.paths.at(static_cast<size_t>(record.left)));
        }
        // The paths expected to survive, in input order. They are filtered by path, so a case
        // can't expect one of two equal paths to be kept and the other skipped.
        std::vector<std::string> kept;
        for (const std::string& path : c.paths) {
            if (std::find(c.skipped.begin(), c.skipped.end(), path) == c.skipped.end()) kept.push_back(path);
        }
        EXPECT_EQ(sources, kept) << "records keep their order and their own numbers";
        Copies copies;
        // Made into pairs so that the whole list compares with the table at once, order included.
        for (const ImageCopy& copy : plan.copies) copies.emplace_back(copy.source, copy.destination);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(copies, c.copies);
        EXPECT_EQ(plan.skippedPaths, c.skipped);
    }
}

// With every path reported as taken, the search for a number must still end, and the record it
// fails for is skipped while the rest of the plan stands.
TEST(Consolidate, GivesUpWhenEveryNumberedNameIsTaken) {
    const FileExists everythingExists = [](const std::string&) { return true; };
    const ConsolidationPlan plan =
        planConsolidation("D:\\out\\set.zavel", {recordOf("C:\\a\\pic.jpg", 0), recordOf("C:\\b\\pic.jpg", 1)},
                          everythingExists);
    // Asserted rather than expected, because the next check reads the first record and would run
    // off an empty list.
    ASSERT_EQ(plan.records.size(), 1u);
    EXPECT_EQ(plan.records[0].path, "pic.jpg") << "the first keeps its name, as a plain copy would";
    EXPECT_EQ(plan.skippedPaths, std::vector<std::string>{"C:\\b\\pic.jpg"});
}

}  // namespace

// A new file beside the layout (a pasted picture's) takes the first name no
// file has, numbered as consolidation numbers, and never an existing one.
TEST(Consolidate, FindsTheFirstNameNoFileBesideTheLayoutHas) {
    // Only the folder of this path should show in the results; the layout's own name and extension
    // play no part.
    const std::string layout = "D:\\out\\my.zvl";
    const struct {
        const char* name;
        std::set<std::string> existing;
        std::string wanted;
    } cases[] = {
        {"a free folder", {}, "Clipboard Image.png"},
        {"the plain name taken", {"D:\\out\\Clipboard Image.png"}, "Clipboard Image (2).png"},
        {"two taken", {"D:\\out\\Clipboard Image.png", "D:\\out\\Clipboard Image (2).png"},
         "Clipboard Image (3).png"},
        {"a gap is filled", {"D:\\out\\Clipboard Image.png", "D:\\out\\Clipboard Image (3).png"},
         "Clipboard Image (2).png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The wanted names are bare, but the callback is asked about full paths, so the taken
        // names are listed with their folder.
        const auto exists = [&c](const std::string& path) { return c.existing.count(path) == 1; };
        EXPECT_EQ(firstFreeName(layout, "Clipboard Image.png", exists), c.wanted);
    }
    // An empty result means that no name could be found, so a caller has to test for it before
    // building a path.
    EXPECT_EQ(firstFreeName(layout, "Clipboard Image.png", [](const std::string&) { return true; }), "");
    // The name alone is 264 characters, over the limit of 260 before any folder is added. Nothing
    // exists here, so length is the only ground for refusing it.
    const std::string tooLong = std::string(kMaxImagePathLength, 'n') + ".png";
    EXPECT_EQ(firstFreeName(layout, tooLong, [](const std::string&) { return false; }), "");
}
