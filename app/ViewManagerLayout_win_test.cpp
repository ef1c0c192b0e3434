// Saving the image windows as a layout and opening it again, in this process.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "layoutfile/LayoutPaths.h"
#include "base/LongPath_win.h"
#include "layoutfile/SaveLayout_win.h"
#include "testsupport/ViewManagerTesting_win.h"

namespace {

// What a user sees of one window: where, how big, how turned, its shape.
struct Seen {
    std::string path;
    RECT rect;
    int turns;
    bool isDerived;
    std::vector<char> region;  // the region's data; empty without one
};

// GetWindowRgn copies into a region that must already exist, hence the empty one made first. The
// copy belongs to this function and is deleted at the end.
std::vector<char> regionData(HWND window) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    std::vector<char> data;
    // ERROR is the answer for a window without a region, and leaves the data empty. Otherwise
    // GetRegionData runs twice: with no buffer it returns the size needed, then it fills a buffer
    // of that size.
    if (GetWindowRgn(window, region) != ERROR) {
        data.resize(GetRegionData(region, 0, nullptr));
        GetRegionData(region, static_cast<DWORD>(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
    }
    DeleteObject(region);
    return data;
}

// The image windows from the top of the z-order down, walked here apart
// from the code under test.
std::vector<Seen> seenFromTop() {
    std::vector<Seen> seen;
    // This passes over every top-level window on the desktop, other programs' too; the ones that
    // have no ImageView or are hidden are skipped.
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        const ImageView* view = ImageView::fromWindow(window);
        if (!view || !IsWindowVisible(window)) continue;
        // Path, rectangle and region are copied out, so a list taken before closeAll can still be
        // compared once its windows are gone.
        seen.push_back({view->imagePath(), windowRect(window), view->turns(), view->showsDerivedImage(),
                        regionData(window)});
    }
    return seen;
}

void writeText(const std::string& path, const std::string& text) {
    // Binary mode keeps each "\n" a single byte, and the write goes by the string's size, so a
    // GIF's zero bytes pass through whole as well.
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// For saves that must not ask. A call is recorded as a failure of the running test, and the answer
// false refuses the replacement.
const ReplaceQuestion kNeverAsked = [](const std::string& path) {
    ADD_FAILURE() << "asked about " << path;
    return false;
};


TEST_F(ViewManagerTest, ASavedLayoutReopensWithTheSamePlacesSizesTurnsShapesAndStacking) {
    const std::string turned = flatGif("layout-turned-120x80.gif", 120, 80, kRed);
    const std::string cutOut = halvesGif("layout-cut-100x90.gif", 100, 90, kWhite, kBlue);
    const std::string reduced = flatGif("layout-reduced-200x160.gif", 200, 160, kGreen);
    ImageView* a = open(turned);
    ImageView* b = open(cutOut);
    ImageView* c = open(reduced);
    ASSERT_TRUE(a && b && c);
    a->rotate(true);
    // The quarter turn makes the 120x80 picture 80x120, so this moves the window without
    // stretching it.
    MoveWindow(a->window(), 300, 200, 80, 120, TRUE);
    // The negative left edge has to survive being written as text and read back.
    MoveWindow(b->window(), -30, 150, 100, 90, TRUE);
    b->makeTransparent(0, 0);
    ASSERT_TRUE(hasWindowRegion(b->window()));
    // Reducing by 4 takes 200x160 to 50x40, the size the window is then placed with.
    c->zoomOut({kNoAnchor, kNoAnchor}, 4);
    MoveWindow(c->window(), 320, 230, 50, 40, TRUE);
    // A stacking unlike the opening order: the reduced one lowest, the turned one on top.
    bringToTop(c->window());
    bringToTop(b->window());
    bringToTop(a->window());
    const std::vector<Seen> before = seenFromTop();
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(before[0].path, turned);

    std::string path = pathBeside(turned, "layout-round-trip");
    // The path is given without its extension, so a file left by an earlier run would bring up the
    // replace question and fail the test through kNeverAsked.
    DeleteFileW(systemPath((path + ".zavel")).c_str());
    ASSERT_EQ(saveLayoutFile(owner->imagesBottomUp(), path, false, kNeverAsked), SaveOutcome::Saved);
    // saveLayoutFile changes the caller's string to the name it wrote; the load below depends on
    // that.
    EXPECT_EQ(path, pathBeside(turned, "layout-round-trip.zavel"));
    closeAll();
    const int savedTolerance = settings.backgroundTolerance;
    // With the setting 20 away from the value in force at the save, the last check can pass only
    // if loading brings the saved value back.
    settings.backgroundTolerance = savedTolerance + 20;

    ASSERT_TRUE(owner->loadLayout(path.c_str()));
    ASSERT_TRUE(finishOpening(*owner));
    const std::vector<Seen> after = seenFromTop();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].path);
        EXPECT_EQ(after[i].path, before[i].path) << "stacking, place " << i << " from the top";
        EXPECT_TRUE(EqualRect(&after[i].rect, &before[i].rect))
            << after[i].rect.left << "," << after[i].rect.top << " " << rectWidth(after[i].rect) << "x"
            << rectHeight(after[i].rect);
        EXPECT_EQ(after[i].turns, before[i].turns);
        EXPECT_EQ(after[i].isDerived, before[i].isDerived);
        // Compared byte by byte; two windows without a region both give empty data and match.
        EXPECT_EQ(after[i].region, before[i].region);
    }
    EXPECT_EQ(settings.backgroundTolerance, savedTolerance) << "the record's settings stay";
}

TEST_F(ViewManagerTest, AnAddedExtensionAsksBeforeReplacingTheFileItNames) {
    struct Case {
        const char* name;
        const char* typed;
        bool layoutExists;
        bool answer;
        bool wantAsked;
        SaveOutcome wanted;
    };
    // The question is wanted only when the extension was added by the save and the resulting name
    // exists. In the last row the typed name is already complete, so an existing file is replaced
    // without asking.
    const Case cases[] = {
        {"new name", "question-a", false, false, false, SaveOutcome::Saved},
        {"extended name exists, kept", "question-b", true, false, true, SaveOutcome::Declined},
        {"extended name exists, replaced", "question-c", true, true, true, SaveOutcome::Saved},
        {"typed with its extension: the dialog asked", "question-d.zavel", true, false, false, SaveOutcome::Saved},
    };
    const std::string folder = freshFolder("layout-question");
    const std::string old = "an old file\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder + c.typed;
        // The file the save should end up with: "question-a" becomes "question-a.zavel", while
        // "question-d.zavel" is expected to stay as it is.
        std::string named = path;
        addLayoutExtension(named);
        if (c.layoutExists) writeText(named, old);
        std::vector<std::string> asked;
        const ReplaceQuestion question = [&](const std::string& about) {
            asked.push_back(about);
            return c.answer;
        };
        EXPECT_EQ(saveLayoutFile(owner->imagesBottomUp(), path, false, question), c.wanted);
        // Comparing whole lists checks three things at once: whether the question came, that it
        // came once, and that it named the extended path, not the typed one.
        EXPECT_EQ(asked, c.wantAsked ? std::vector<std::string>{named} : std::vector<std::string>{});
        const std::string text = readFileText(named);
        if (c.wanted == SaveOutcome::Saved) {
            EXPECT_EQ(text, "Zavel layout file... 2\r\n") << "a layout of no windows, CR LF on disk";
        } else {
            EXPECT_EQ(text, old);
        }
    }
}

TEST_F(ViewManagerTest, LayoutsIntoAMissingFolderAreReportedUnwritten) {
    std::string path = freshFolder("layout-unwritable") + "no such folder\\set.zavel";
    EXPECT_EQ(saveLayoutFile(owner->imagesBottomUp(), path, false, kNeverAsked), SaveOutcome::Unwritable);
}

TEST_F(ViewManagerTest, AConsolidatedFolderReopensFromWhereverItIsMoved) {
    // Both files are called pic.gif, so they collide once gathered in one folder. Their widths, 60
    // and 70, tell them apart after reopening.
    const std::string first = freshFolder("layout-first") + "pic.gif";
    const std::string second = freshFolder("layout-second") + "pic.gif";
    writeText(first, readFileText(flatGif("layout-first-60x40.gif", 60, 40, kRed)));
    writeText(second, readFileText(flatGif("layout-second-70x50.gif", 70, 50, kBlue)));
    ImageView* a = open(first);
    ImageView* b = open(second);
    ASSERT_TRUE(a && b);
    MoveWindow(a->window(), 10, 20, 60, 40, TRUE);
    MoveWindow(b->window(), 100, 120, 70, 50, TRUE);
    // Records are written from the bottom up, so with the second picture on top the first is
    // written first and keeps the plain name.
    bringToTop(b->window());
    const std::string out = freshFolder("layout-out");
    const std::string moved = temporaryFolder() + "layout-moved";
    freshFolder("layout-moved");
    // MoveFileW cannot move a folder onto an existing one. freshFolder clears what an earlier run
    // left, and the empty folder is then removed to free the name.
    RemoveDirectoryW(systemPath(moved).c_str());
    std::string layout = out + "set";
    ASSERT_EQ(saveLayoutFile(owner->imagesBottomUp(), layout, true, kNeverAsked), SaveOutcome::Saved);
    // The images are listed by bare file name, without a folder, which is what lets the layout
    // find them after the move.
    EXPECT_EQ(readFileText(layout), "Zavel layout file... 2R\r\npic.gif|10|20|60|40|0|0|0|0|0\r\n"
                                "pic (2).gif|100|120|70|50|0|0|0|0|0\r\n")
        << "two images of one name keep apart";
    closeAll();
    // The substr drops the trailing separator, since the folder itself is being renamed.
    ASSERT_TRUE(MoveFileW(systemPath(out.substr(0, out.size() - 1)).c_str(), systemPath(moved).c_str()));

    ASSERT_TRUE(owner->loadLayout((moved + "\\set.zavel").c_str()));
    ASSERT_TRUE(finishOpening(*owner));
    const std::vector<Seen> after = seenFromTop();
    ASSERT_EQ(after.size(), 2u);
    // The list runs from the top down, so the record written last comes first here.
    EXPECT_EQ(after[0].path, moved + "\\pic (2).gif");
    EXPECT_EQ(rectWidth(after[0].rect), 70);
    EXPECT_EQ(after[1].path, moved + "\\pic.gif");
    EXPECT_EQ(rectWidth(after[1].rect), 60);
}

TEST_F(ViewManagerTest, ALayoutWithBadLinesOpensTheRestAndTheErrorImageForAMissingFile) {
    const std::string a = flatGif("layout-good-a-40x30.gif", 40, 30, kRed);
    const std::string b = flatGif("layout-good-b-50x20.gif", 50, 20, kBlue);
    std::string longLine = b + "|200|210|50|20|0|0|0|0|0|";
    // Nine bars separate the ten fields and a tenth ends them, so the sevens that fill the line to
    // 1000 characters all fall into an eleventh field.
    longLine.append(1000 - longLine.size(), '7');  // fields past the tenth are ignored
    const std::string layout = pathBeside(a, "layout-bad-lines.zavel");
    writeText(layout, "Zavel layout file... 2\n" + a + "|10|20|40|30|0|0|0|0|0\n" + "broken|line\n" +
                          pathBeside(a, "layout-no-such-image.gif") + "|100|110|173|186|1|15|1|2|0\n" + longLine +
                          "\n");
    ASSERT_TRUE(owner->loadLayout(layout.c_str()));
    ASSERT_TRUE(finishOpening(*owner));
    const auto& views = owner->openViews();
    // Four lines give three windows: "broken|line" opens nothing, while the missing file still
    // takes its place between the two good pictures.
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0]->imagePath(), a);
    EXPECT_TRUE(views[1]->showsErrorImage());
    EXPECT_TRUE(views[1]->isCutOut()) << "its record asked for transparency";
    EXPECT_EQ(views[2]->imagePath(), b);
    const RECT rect = windowRect(views[2]->window());
    EXPECT_EQ(rect.left, 200);
    EXPECT_EQ(rect.top, 210);
    EXPECT_EQ(rectWidth(rect), 50);
}

TEST_F(ViewManagerTest, ALayoutDroppedOnAWindowOpensItsImagesAndLeavesTheWindowAsItWas) {
    const std::string target = flatGif("layout-drop-target-90x60.gif", 90, 60, kGreen);
    const std::string a = flatGif("layout-drop-a-40x30.gif", 40, 30, kRed);
    const std::string layout = pathBeside(a, "layout-dropped.zavel");
    // The final 1 is one quarter turn, so the 40x30 picture is recorded with its sides swapped, as
    // 30x40.
    writeText(layout, "Zavel layout file... 2\n" + a + "|10|20|30|40|0|0|0|0|1\n");
    struct Case {
        const char* name;
        bool reduceFirst;
    };
    for (const Case& c : {Case{"on a full-size window", false}, Case{"on a thumbnail", true}}) {
        SCOPED_TRACE(c.name);
        ImageView* view = open(target);
        ASSERT_NE(view, nullptr);
        if (c.reduceFirst) view->zoomOut({kNoAnchor, kNoAnchor}, 2);
        const RECT before = windowRect(view->window());
        // SendMessageW returns once the drop is handled, but the layout's pictures open through
        // later messages, so finishOpening must run before the windows are counted.
        SendMessageW(view->window(), WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({layout}, {5, 5})), 0);
        ASSERT_TRUE(finishOpening(*owner));
        const auto& views = owner->openViews();
        ASSERT_EQ(views.size(), 2u);
        EXPECT_EQ(view->imagePath(), target);
        const RECT now = windowRect(view->window());
        EXPECT_TRUE(EqualRect(&before, &now));
        EXPECT_EQ(views[1]->imagePath(), a);
        EXPECT_EQ(views[1]->turns(), 1);
        const RECT opened = windowRect(views[1]->window());
        EXPECT_EQ(rectWidth(opened), 30) << "turned";
        EXPECT_EQ(rectHeight(opened), 40);
        // Without this the second round would start with two windows open and its count of two
        // would fail.
        closeAll();
    }
}

}  // namespace

// Wine shows one monitor: a picture saved on one that is gone (left of,
// above, right of or below this one) comes back into its work area, its
// size kept, while one saved half on screen stays where it was.
TEST_F(ViewManagerTest, APictureSavedOnAMonitorThatIsGoneComesBackOntoTheNearestOne) {
    const std::string picture = flatGif("layout-elsewhere-40x30.gif", 40, 30, kRed);
    const RECT area = workArea();
    struct Case {
        const char* name;
        int left, top;
        POINT expected;
    };
    // Only the axis that lies outside is corrected. With a work area ending at 1920, the third row
    // is saved at 2220 and returns at 1920 - 40 = 1880, its top still 100. The last row has 20 of
    // its 40 pixels on screen and is left alone.
    const Case cases[] = {
        {"left of the screen", -1500, 200, {area.left, 200}},
        {"above and left of it", -900, -700, {area.left, area.top}},
        {"right of it", area.right + 300, 100, {area.right - 40, 100}},
        {"below it", 300, area.bottom + 2000, {300, area.bottom - 30}},
        {"half off its left edge stays", -20, 100, {-20, 100}},
    };
    std::string text = "Zavel layout file... 2\n";
    for (const Case& c : cases) {
        text += picture + "|" + std::to_string(c.left) + "|" + std::to_string(c.top) + "|40|30|0|0|0|0|0\n";
    }
    const std::string layout = pathBeside(picture, "layout-elsewhere.zavel");
    writeText(layout, text);
    ASSERT_TRUE(owner->loadLayout(layout.c_str()));
    ASSERT_TRUE(finishOpening(*owner));
    const auto& views = owner->openViews();
    // All five records name the same file, and each must still get its own window, in the order of
    // the cases.
    ASSERT_EQ(views.size(), std::size(cases));
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const RECT rect = windowRect(views[i]->window());
        EXPECT_EQ(rect.left, cases[i].expected.x);
        EXPECT_EQ(rect.top, cases[i].expected.y);
        EXPECT_EQ(rectWidth(rect), 40);
        EXPECT_EQ(rectHeight(rect), 30);
    }
}

TEST_F(ViewManagerTest, ALayoutKeepsEachImagesOpacityAndClickThrough) {
    const std::string faint = flatGif("looks-layout-faint.gif", 60, 50, kRed);
    const std::string through = flatGif("looks-layout-through.gif", 60, 50, kBlue);
    ImageView* a = open(faint);
    ImageView* b = open(through);
    ASSERT_TRUE(a && b);
    a->setOpacity(40);
    b->setClickThrough(true);
    std::string path = pathBeside(faint, "looks-round-trip");
    DeleteFileW(systemPath((path + ".zavel")).c_str());
    ASSERT_EQ(saveLayoutFile(owner->imagesBottomUp(), path, false, kNeverAsked), SaveOutcome::Saved);
    closeAll();

    ASSERT_TRUE(owner->loadLayout(path.c_str()));
    ASSERT_TRUE(finishOpening(*owner));
    ASSERT_EQ(owner->openViews().size(), 2u);
    // Views follow the order of the records, which were saved from the bottom up; the faint
    // picture was opened first and so lies lowest.
    const ImageView* reopenedFaint = owner->openViews()[0].get();
    const ImageView* reopenedThrough = owner->openViews()[1].get();
    EXPECT_EQ(reopenedFaint->imagePath(), faint);
    EXPECT_EQ(layeredAlpha(reopenedFaint->window()), opacityAlpha(40));
    EXPECT_FALSE(isClickThroughWindow(reopenedFaint->window()));
    EXPECT_TRUE(isClickThroughWindow(reopenedThrough->window()));
    // 255 is full opacity: the other picture's 40 has not spread to this one.
    EXPECT_EQ(layeredAlpha(reopenedThrough->window()), 255);
}
