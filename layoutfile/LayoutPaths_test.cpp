/*
 * Checks the path helpers on text alone: when a typed layout path gets its extension, and how a
 * name is placed in another file's folder. Both tables include paths at the edges, such as the
 * longest one that can be extended and an empty one.
 */
#include "layoutfile/LayoutPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LayoutPaths, AddsTheExtensionOnlyWhereNoneIsTyped) {
    struct Case {
        const char* name;
        std::string path;
        std::string wanted;
    };
    // The longest path still extended: it becomes 258 characters, while one of 253 is left alone.
    const std::string longest = "C:\\" + std::string(249, 'n');  // 252 characters
    // The length is counted from the last dot to the end, dot included: ".jpeg1" is 6 and passes
    // for an extension, ".jpeg12" is 7 and does not. In "C:\a.b\c" the count is 4, so the folder's
    // dot passes too.
    const Case cases[] = {
        {"no dot", "C:\\layouts\\beach", "C:\\layouts\\beach.zavel"},
        {"layout extension", "C:\\layouts\\beach.zavel", "C:\\layouts\\beach.zavel"},
        {"any short extension", "C:\\layouts\\beach.txt", "C:\\layouts\\beach.txt"},
        {"six characters from the dot", "C:\\layouts\\a.jpeg1", "C:\\layouts\\a.jpeg1"},
        {"seven characters from the dot", "C:\\layouts\\a.jpeg12", "C:\\layouts\\a.jpeg12.zavel"},
        {"dot in a short folder name", "C:\\a.b\\c", "C:\\a.b\\c"},
        {"dot in a long folder name", "C:\\my.folder\\c", "C:\\my.folder\\c.zavel"},
        {"trailing dot", "C:\\layouts\\beach.", "C:\\layouts\\beach."},
        {"longest path extended", longest, longest + ".zavel"},
        {"too long to extend", longest + "n", longest + "n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = c.path;
        // The result must be true exactly when the path was changed.
        EXPECT_EQ(addLayoutExtension(path), c.wanted != c.path);
        EXPECT_EQ(path, c.wanted);
    }
}

TEST(LayoutPaths, NamesAFileBesideAnother) {
    struct Case {
        const char* name;
        std::string file;
        std::string fileName;
        std::string beside;  // the path of "a.jpg" in the same folder
    };
    const Case cases[] = {
        {"full path", "C:\\photos\\set.zavel", "set.zavel", "C:\\photos\\a.jpg"},
        {"drive root", "C:\\set.zavel", "set.zavel", "C:\\a.jpg"},
        {"root of the current drive", "\\set.zavel", "set.zavel", "\\a.jpg"},
        {"forward slashes", "C:/photos/set.zavel", "set.zavel", "C:/photos/a.jpg"},
        {"mixed separators", "C:\\photos/trip\\set.zavel", "set.zavel", "C:\\photos/trip\\a.jpg"},
        {"relative folder", "trip\\set.zavel", "set.zavel", "trip\\a.jpg"},
        {"bare name: the current folder", "set.zavel", "set.zavel", "a.jpg"},
        {"built-in image", "Internal Resource", "Internal Resource", "a.jpg"},
        {"folder only", "C:\\photos\\", "", "C:\\photos\\a.jpg"},
        {"empty", "", "", "a.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileNameOf(c.file), c.fileName);
        // The folder's length is the whole path less its file name: 19 - 9 keeps the 10 characters
        // of "C:\photos\", separator included. A bare name leaves 0, so the new name stays bare.
        EXPECT_EQ(pathBeside(c.file, "a.jpg"), c.beside);
    }
}

}  // namespace
