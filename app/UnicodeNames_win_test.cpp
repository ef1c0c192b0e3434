// Files named in any script, and paths longer than MAX_PATH, through every
// door of the program: opening, layouts, consolidation and a second start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LongPath_win.h"
#include "base/WideText_win.h"
#include "iconbar/IconBarNames.h"
#include "layoutfile/SaveLayout_win.h"
#include "testsupport/ViewManagerTesting_win.h"

namespace {

const std::string kChinese = "\xE7\x8C\xAB\xE7\x9A\x84\xE7\x85\xA7\xE7\x89\x87";  // cat's photo
const std::string kGreek = "\xCE\xB5\xCE\xB9\xCE\xBA\xCF\x8C\xCE\xBD\xCE\xB1";    // picture
const std::string kEmoji = "\xF0\x9F\x98\x80 \xF0\x9F\x8E\xA8";                   // two emoji

bool exists(const std::string& path) { return GetFileAttributesW(systemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

void makeFolder(const std::string& path) { CreateDirectoryW(systemPath(path).c_str(), nullptr); }

// A folder whose own path is over 300 characters, made of nested folders
// (a single name may not pass 255).
std::string deepFolder() {
    std::string folder = temporaryFolder() + "zavel-deep";
    makeFolder(folder);
    while (folder.size() < 300) {
        folder += "\\" + std::string(60, 'd');
        makeFolder(folder);
    }
    return folder + "\\";
}

// A flat GIF written under a name of any script; each case gets its own
// size, so the picture shown tells which file was read.
std::string namedGif(const std::string& path, int width, int height) {
    const std::vector<uint8_t> indices(static_cast<size_t>(width) * height, 0);
    EXPECT_TRUE(writeFileBytes(path, GifBuilder()
                                         .screen(width, height)
                                         .globalColours({kRed, kBlack})
                                         .frame(0, 0, width, height)
                                         .pixels(indices)
                                         .trailer()
                                         .bytes()))
        << path;
    return path;
}

struct Named {
    const char* name;
    std::string path;
    int width;
};

std::vector<Named> namedFiles() {
    const std::string folder = freshFolder("zavel-" + kGreek);
    return {
        {"Chinese", namedGif(folder + kChinese + ".gif", 31, 17), 31},
        {"Greek", namedGif(folder + kGreek + ".gif", 32, 18), 32},
        {"emoji", namedGif(folder + kEmoji + ".gif", 33, 19), 33},
        {"300-character path", namedGif(deepFolder() + kChinese + ".gif", 34, 20), 34},
    };
}

void expectShows(const ImageView* view, const Named& file) {
    ASSERT_NE(view, nullptr) << file.name;
    EXPECT_EQ(view->imagePath(), file.path) << file.name;
    EXPECT_FALSE(view->showsErrorImage()) << file.name;
    EXPECT_EQ(imageWidth(*view->fullSizeImage()), file.width) << file.name;
}

const ReplaceQuestion kNeverAsked = [](const std::string& path) {
    ADD_FAILURE() << "asked about " << path;
    return false;
};

}  // namespace

TEST_F(ViewManagerTest, FilesOfAnyNameAndPathsPastMaxPathOpen) {
    const std::vector<Named> files = namedFiles();
    ASSERT_GT(files.back().path.size(), 300u);
    for (const Named& file : files) {
        SCOPED_TRACE(file.name);
        expectShows(open(file.path), file);
    }
}

TEST_F(ViewManagerTest, FilesOfAnyNameSaveInALayoutAndReopen) {
    const std::vector<Named> files = namedFiles();
    for (const Named& file : files) ASSERT_NE(open(file.path), nullptr);
    std::string layout = freshFolder("zavel-layouts") + kGreek + ".zavel";
    ASSERT_EQ(saveLayoutFile(owner->imagesBottomUp(), layout, false, kNeverAsked), SaveOutcome::Saved);
    const std::string text = readFileText(layout);
    for (const Named& file : files) {
        EXPECT_NE(text.find(file.path + "|"), std::string::npos) << file.name << ": stored as UTF-8";
    }
    closeAll();

    ASSERT_TRUE(owner->loadLayout(layout.c_str()));
    ASSERT_TRUE(finishOpening(*owner));
    const auto& views = owner->openViews();
    ASSERT_EQ(views.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) expectShows(views[i].get(), files[i]);
}

TEST_F(ViewManagerTest, FilesOfAnyNameConsolidateAndKeepTheirNamesApart) {
    std::vector<Named> files = namedFiles();
    const std::string other = freshFolder("zavel-other");
    files.push_back({"the same Chinese name elsewhere", namedGif(other + kChinese + ".gif", 35, 21), 35});
    for (const Named& file : files) ASSERT_NE(open(file.path), nullptr);
    const std::string out = freshFolder("zavel-out-" + kChinese);
    std::string layout = out + kEmoji + ".zavel";
    ASSERT_EQ(saveLayoutFile(owner->imagesBottomUp(), layout, true, kNeverAsked), SaveOutcome::Saved);
    // The first Chinese file keeps its name; the deep one with the same name
    // and the one from the other folder are numbered.
    const std::vector<std::string> copies = {kChinese + ".gif", kGreek + ".gif", kEmoji + ".gif", kChinese + " (2).gif",
                                             kChinese + " (3).gif"};
    for (const std::string& name : copies) EXPECT_TRUE(exists(out + name)) << name;
    closeAll();

    ASSERT_TRUE(owner->loadLayout(layout.c_str()));
    ASSERT_TRUE(finishOpening(*owner));
    const auto& views = owner->openViews();
    ASSERT_EQ(views.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].name);
        EXPECT_EQ(views[i]->imagePath(), out + copies[i]);
        EXPECT_FALSE(views[i]->showsErrorImage());
        EXPECT_EQ(imageWidth(*views[i]->fullSizeImage()), files[i].width);
    }
}

// A second start hands its paths to the bar as UTF-8 and says so; a start
// of an older version sent them in the ANSI code page with dwData 0.
TEST_F(ViewManagerTest, HandedOverPathsOfAnyNameOpen) {
    const std::vector<Named> files = namedFiles();
    ASSERT_TRUE(owner->setUp(GetModuleHandleW(nullptr)));  // the bar a second start hands to
    HWND bar = owner->iconBarWindow();
    ASSERT_EQ(FindWindowW(kIconBarClass, kIconBarTitle), bar);
    for (const Named& file : files) {
        SCOPED_TRACE(file.name);
        COPYDATASTRUCT data{kUtf8PathMark, static_cast<DWORD>(file.path.size() + 1),
                            const_cast<char*>(file.path.c_str())};
        SendMessageW(bar, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
        ASSERT_TRUE(pumpUntil([&] { return !owner->openViews().empty(); }));
        expectShows(owner->openViews().back().get(), file);
        closeAll();
    }
    // Latin-1 is the ANSI code page of the prefix the tests run in.
    ASSERT_EQ(GetACP(), 1252u);
    const std::string folder = freshFolder("zavel-ansi");
    const Named accented{"accented, handed over in ANSI", namedGif(folder + "caf\xC3\xA9.gif", 36, 22), 36};
    const std::string ansi = folder + "caf\xE9.gif";
    COPYDATASTRUCT old{0, static_cast<DWORD>(ansi.size() + 1), const_cast<char*>(ansi.c_str())};
    SendMessageW(bar, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&old));
    ASSERT_TRUE(pumpUntil([&] { return !owner->openViews().empty(); }));
    expectShows(owner->openViews().back().get(), accented);
}

// A layout saved before layouts were UTF-8 holds its paths in the ANSI code
// page; it still opens, beside lines that are UTF-8.
TEST_F(ViewManagerTest, AnOlderLayoutWithAnsiNamesOpens) {
    ASSERT_EQ(GetACP(), 1252u);
    const std::string folder = freshFolder("zavel-old-layout");
    const Named accented{"ANSI line", namedGif(folder + "\xC3\xA9t\xC3\xA9.gif", 37, 23), 37};
    const Named greek{"UTF-8 line", namedGif(folder + kGreek + ".gif", 38, 24), 38};
    const std::string layout = folder + "old.zavel";
    const std::string text = "Zavel layout file... 2\r\n" + folder + "\xE9t\xE9.gif|10|20|37|23|0|0|0|0|0\r\n" +
                             greek.path + "|30|40|38|24|0|0|0|0|0\r\n";
    ASSERT_TRUE(writeFileBytes(layout, std::vector<uint8_t>(text.begin(), text.end())));
    ASSERT_TRUE(owner->loadLayout(layout.c_str()));
    ASSERT_TRUE(finishOpening(*owner));
    const auto& views = owner->openViews();
    ASSERT_EQ(views.size(), 2u);
    expectShows(views[0].get(), accented);
    expectShows(views[1].get(), greek);
}
