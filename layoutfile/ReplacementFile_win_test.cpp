/*
 * Runs ReplacementFile on real folders, a separate one for each test, and judges it by what lies
 * on disk: the target's text and the names beside it. folderWithOldTarget sets the starting state
 * and filesIn reads the outcome. The object is destroyed before a test looks for leftovers of a
 * failed or abandoned write, because its destructor is what removes the temporary file.
 */
#include "layoutfile/ReplacementFile_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/LongPath_win.h"
#include "base/WideText_win.h"
#include "testsupport/WinTestSupport_win.h"

namespace {

// The names of the files in `folder` (with its separator).
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(systemPath((folder + "*")).c_str(), &found);
    // A folder that does not exist yet gives an empty list, which folderWithOldTarget relies on in
    // its first run.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = fromWide(found.cFileName);
        // The search also reports the folder itself and its parent, which would spoil the counts.
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// A folder holding only "target", a file with the text "old".
std::string folderWithOldTarget(const char* name) {
    const std::string folder = temporaryFolder() + name + "\\";
    for (const std::string& file : filesIn(folder)) {
        // An earlier run may have left a folder, such as "sub" from the failing move. DeleteFileW
        // refuses folders, so the second call takes those.
        if (!DeleteFileW(systemPath((folder + file)).c_str())) RemoveDirectoryW(systemPath((folder + file)).c_str());
    }
    // Fails when the folder is there from an earlier run, which is fine here, so the result is not
    // looked at.
    CreateDirectoryW(systemPath(folder).c_str(), nullptr);
    FILE* file = std::fopen((folder + "target").c_str(), "wb");
    std::fputs("old", file);
    std::fclose(file);
    return folder;
}

TEST(ReplacementFile, TheOldFileStaysUntilTheNewOneIsComplete) {
    const std::string folder = folderWithOldTarget("replacement-complete");
    const std::string target = folder + "target";
    std::unique_ptr<ReplacementFile> file = ReplacementFile::create(target);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(readFileText(target), "old") << "while the new file is being written";
    EXPECT_EQ(filesIn(folder).size(), 2u) << "the new file is written beside the old one";
    // The text goes in with bare LF and comes out with CR LF, because the temporary file is opened
    // in text mode.
    ASSERT_TRUE(file->commit("new\nlines\n"));
    EXPECT_EQ(readFileText(target), "new\r\nlines\r\n");
    // The first commit closed the file and cleared its pointer, so this call returns before
    // touching the disk.
    EXPECT_FALSE(file->commit("again")) << "a file is committed once";
    file.reset();
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"target"});
}

TEST(ReplacementFile, AFailedOrAbandonedWriteLeavesTheOldFileAndNoTemporaryOne) {
    struct Case {
        const char* name;
        bool targetIsFolder;  // nothing can take a folder's place
        bool commits;
    };
    // In the second row the target is a folder: the text is written and closed, and only the final
    // move fails, which is the latest point at which a commit can go wrong.
    const Case cases[] = {
        {"abandoned before the commit", false, false},
        {"the move fails", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = folderWithOldTarget("replacement-failing");
        const std::string target = folder + (c.targetIsFolder ? "sub" : "target");
        if (c.targetIsFolder) CreateDirectoryW(systemPath(target).c_str(), nullptr);
        std::unique_ptr<ReplacementFile> file = ReplacementFile::create(target);
        ASSERT_NE(file, nullptr);
        if (c.commits) {
            EXPECT_FALSE(file->commit("new"));
        }
        // A failed move leaves the temporary file on disk until the object goes, so the count
        // below is right only after this.
        file.reset();
        EXPECT_EQ(readFileText(folder + "target"), "old");
        // Two entries in the folder case: the old "target" and "sub" itself.
        EXPECT_EQ(filesIn(folder).size(), c.targetIsFolder ? 2u : 1u) << "no temporary file left";
        if (c.targetIsFolder) {
            EXPECT_NE(GetFileAttributesW(systemPath(target).c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
        }
    }
}

TEST(ReplacementFile, NoFileIsMadeInAMissingFolder) {
    // The folder "none" is never made. Creating the temporary file then fails for a reason other
    // than a name already taken, so `create` gives up at once instead of trying further names.
    EXPECT_EQ(ReplacementFile::create(folderWithOldTarget("replacement-missing") + "none\\target"), nullptr);
}

// A read-only layout is not replaced: the commit fails, the old text and
// its read-only mark stay, and no temporary file is left beside it.
TEST(ReplacementFile, AReadOnlyTargetStaysAsItWas) {
    const std::string folder = folderWithOldTarget("replacement-read-only");
    const std::string target = folder + "target";
    ASSERT_TRUE(SetFileAttributesW(systemPath(target).c_str(), FILE_ATTRIBUTE_READONLY));
    // Succeeds although the target is read-only, since only the commit looks at the target's
    // attributes.
    std::unique_ptr<ReplacementFile> file = ReplacementFile::create(target);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->commit("new"));
    file.reset();
    EXPECT_EQ(readFileText(target), "old");
    EXPECT_NE(GetFileAttributesW(systemPath(target).c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"target"});
    // Lets the next run clear the folder: DeleteFileW refuses a read-only file.
    SetFileAttributesW(systemPath(target).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The file being written is known as ours by its name, and what an earlier
// save left behind (the program ended before its commit) goes with the next
// save into that folder; other files stay.
TEST(ReplacementFile, TemporaryFilesAreNamedAsOursAndStaleOnesRemoved) {
    const std::string folder = folderWithOldTarget("replacement-stale");
    // Only the first two have both our beginning and our ending. The other two end in ".tmp" as
    // well and must survive. The process numbers 77 and 4 play no part in the choice.
    for (const char* name : {"zavel-unsaved-77-0.tmp", "zavel-unsaved-4-12.tmp", "zav1A2B.tmp", "notes.tmp"}) {
        FILE* file = std::fopen((folder + name).c_str(), "wb");
        std::fclose(file);
    }
    std::unique_ptr<ReplacementFile> file = ReplacementFile::create(folder + "target");
    ASSERT_NE(file, nullptr);
    std::vector<std::string> names = filesIn(folder);
    // The search promises no order of names, so they are sorted before comparing.
    std::sort(names.begin(), names.end());
    // The count of attempts starts at 0, and that name is free once the stale files are gone.
    const std::string ours = "zavel-unsaved-" + std::to_string(GetCurrentProcessId()) + "-0.tmp";
    EXPECT_EQ(names, (std::vector<std::string>{"notes.tmp", "target", "zav1A2B.tmp", ours}));
    ASSERT_TRUE(file->commit("new"));
    names = filesIn(folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"notes.tmp", "target", "zav1A2B.tmp"}));
}

}  // namespace
