#include <gtest/gtest.h>

#include "base/SharedSettings.h"
#include "testsupport/ImageViewTesting_win.h"
#include "testsupport/ProcessThreads_win.h"

namespace {

// Drops files on a window as the shell does; a picture that replaces the
// window's own is still decoding when this returns.
void drop(HWND window, const std::vector<std::string>& paths, POINT client) {
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop(paths, client)), 0);
}

const ReplacementDecoder& replacements() { return *programResources().replacements; }

// Runs the message loop until every replacing picture has arrived (or been
// dropped) and its worker has ended.
bool replacementsSettled() {
    return pumpUntil([] { return replacements().waiting() == 0 && replacements().runningWorkers() == 0; });
}

// The drop, then the message loop until its picture is in.
void dropAndSettle(HWND window, const std::vector<std::string>& paths, POINT client) {
    drop(window, paths, client);
    EXPECT_TRUE(replacementsSettled());
}

// A picture large enough that its decode is still under way while the
// test moves its window: 3000 x 2000, one colour.
const std::string& largePicture() {
    static const std::string path = flatGif("dropped-large-3000x2000.gif", 3000, 2000, kGreen);
    return path;
}

}  // namespace

TEST_F(ImageViewTest, OneImageDroppedOnAnActualSizeWindowReplacesItKeepingTheNearestCorner) {
    struct Case {
        const char* name;
        POINT dropAt;  // client
        POINT expected;
    };
    // The target is 200 x 100 at (300, 300); the new image is 80 x 60.
    const Case cases[] = {
        {"top-left quarter", {20, 20}, {300, 300}},
        {"bottom-right quarter", {150, 80}, {420, 340}},
        {"bottom-left quarter", {30, 90}, {300, 340}},
    };
    const std::string target = flatGif("target-200x100.gif", 200, 100, kRed);
    const std::string dropped = flatGif("dropped-80x60.gif", 80, 60, kBlue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageView* view = open(target);
        ASSERT_NE(view, nullptr);
        view->rotate(true);
        view->rotate(true);
        MoveWindow(view->window(), 300, 300, 200, 100, TRUE);
        dropAndSettle(view->window(), {dropped}, c.dropAt);
        const RECT rect = windowRect(view->window());
        EXPECT_EQ(rect.left, c.expected.x);
        EXPECT_EQ(rect.top, c.expected.y);
        EXPECT_EQ(rectWidth(rect), 80);
        EXPECT_EQ(rectHeight(rect), 60);
        EXPECT_EQ(view->imagePath(), dropped);
        EXPECT_EQ(view->turns(), 0);
        EXPECT_EQ(owner->openViews().size(), 1u);
        closeAll();
    }
}

TEST_F(ImageViewTest, DropsOnAThumbnailOrOfSeveralFilesOpenNewWindows) {
    const std::string target = flatGif("keep-200x100.gif", 200, 100, kRed);
    const std::string a = flatGif("new-a-60x40.gif", 60, 40, kBlue);
    const std::string b = flatGif("new-b-70x50.gif", 70, 50, kGreen);
    const std::string c = flatGif("new-c-90x30.gif", 90, 30, kWhite);
    struct Case {
        const char* name;
        bool reduceFirst;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"one image on a thumbnail", true, {a}},
        {"three images on a full-size window", false, {a, b, c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ImageView* view = open(target);
        ASSERT_NE(view, nullptr);
        if (k.reduceFirst) click(view->window(), screenPoint(view->window(), 100, 50));
        const RECT before = windowRect(view->window());
        drop(view->window(), k.files, {10, 10});
        EXPECT_EQ(view->imagePath(), target);
        const RECT after = windowRect(view->window());
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(rectWidth(after), rectWidth(before));
        const auto& views = owner->openViews();
        ASSERT_EQ(views.size(), 1 + k.files.size());
        const RECT area = workArea();
        for (size_t i = 0; i < k.files.size(); ++i) {
            const ImageView& opened = *views[i + 1];
            EXPECT_EQ(opened.imagePath(), k.files[i]) << "in drop order";
            const RECT rect = windowRect(opened.window());
            EXPECT_EQ(rect.left, (area.right - rectWidth(rect)) / 2) << "centred";
            EXPECT_EQ(rect.top, (area.bottom - rectHeight(rect)) / 2);
        }
        closeAll();
    }
}

TEST_F(ImageViewTest, AnUndecodableFileDroppedAloneBecomesTheErrorImageAtTheDropPoint) {
    ImageView* view = open(flatGif("before-error-200x100.gif", 200, 100, kRed));
    ASSERT_NE(view, nullptr);
    MoveWindow(view->window(), 300, 300, 200, 100, TRUE);
    dropAndSettle(view->window(), {writeTempFile("dropped-junk.jpg", {'n', 'o', 'p', 'e'})}, {0, 0});
    EXPECT_TRUE(view->showsErrorImage());
    EXPECT_EQ(view->imagePath(), kInternalResourcePath);
    const RECT rect = windowRect(view->window());
    EXPECT_EQ(rect.left, 300) << "the drop point, the old top-left, stays the image's top-left";
    EXPECT_EQ(rect.top, 300);
    EXPECT_EQ(rectWidth(rect), 173);
}

TEST_F(ImageViewTest, AnImageDroppedOnTheSplashMakesItAnOrdinaryWindow) {
    ImageView* view = open("");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->showsSplash());
    const std::string path = flatGif("first-image-120x90.gif", 120, 90, kGreen);
    dropAndSettle(view->window(), {path}, {10, 10});
    EXPECT_FALSE(view->showsSplash());
    EXPECT_EQ(view->imagePath(), path);
    SendMessageW(view->window(), WM_CHAR, VK_ESCAPE, 0);
    EXPECT_TRUE(owner->openViews().empty());
}

// The drop returns to the message loop at once: the window keeps its
// picture and can be moved until the loop comes to the picture's arrival;
// then it takes the picture at its own size, the corner nearest the drop
// point kept where the moved window has it.
TEST_F(ImageViewTest, ADroppedPictureArrivesThroughTheMessageLoopAndKeepsTheMovedWindowsCorner) {
    const std::string target = flatGif("target-before-large-200x100.gif", 200, 100, kRed);
    ImageView* view = open(target);
    ASSERT_NE(view, nullptr);
    MoveWindow(view->window(), 300, 300, 200, 100, TRUE);
    drop(view->window(), {largePicture()}, {150, 20});  // nearest the top-right corner

    EXPECT_EQ(view->imagePath(), target) << "the drop has not waited for the decode";
    EXPECT_EQ(imageSize(*view->shownPicture()), (Size{200, 100}));
    EXPECT_EQ(replacements().waiting(), 1u);
    MoveWindow(view->window(), 100, 150, 200, 100, TRUE);  // dragged meanwhile
    EXPECT_EQ(windowRect(view->window()).left, 100) << "the window answers while its picture decodes";
    SendMessageW(view->window(), WM_MOUSEMOVE, 0, MAKELPARAM(100, 50));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(32650))) << "the pointer says a picture is on its way";

    ASSERT_TRUE(replacementsSettled());
    EXPECT_EQ(view->imagePath(), largePicture());
    EXPECT_FALSE(view->showsErrorImage());
    const RECT rect = windowRect(view->window());
    EXPECT_EQ(rectWidth(rect), 3000);
    EXPECT_EQ(rectHeight(rect), 2000);
    EXPECT_EQ(rect.right, 300) << "the top-right corner stays where the window was dragged";
    EXPECT_EQ(rect.top, 150);
    SendMessageW(view->window(), WM_MOUSEMOVE, 0, MAKELPARAM(100, 50));
    EXPECT_EQ(GetCursor(), programResources().openHandCursor) << "and the open hand again once it has come";
}

// A window closed while its picture decodes is simply gone when the
// picture arrives: nothing is shown anywhere, and the worker ends.
TEST_F(ImageViewTest, AWindowClosedBeforeItsDroppedPictureArrivesDropsThePicture) {
    ASSERT_TRUE(replacementsSettled());
    const int threadsBefore = processThreads();
    ImageView* view = open(flatGif("closed-before-arrival-200x100.gif", 200, 100, kRed));
    ASSERT_NE(view, nullptr);
    drop(view->window(), {largePicture()}, {10, 10});
    owner->closeImage(view);

    EXPECT_TRUE(replacementsSettled());
    EXPECT_TRUE(owner->openViews().empty());
    EXPECT_TRUE(pumpUntil([&] { return processThreads() <= threadsBefore; }))
        << processThreads() << " threads, " << threadsBefore << " before";
}

// Two drops before the first picture has arrived: the window ends with the
// second, whichever decodes first.
TEST_F(ImageViewTest, TwoDropsInQuickSuccessionEndWithTheSecondPicture) {
    const std::string small = flatGif("second-drop-80x60.gif", 80, 60, kBlue);
    struct Case {
        const char* name;
        std::string first;
        std::string second;
        Size expected;
    };
    const Case cases[] = {
        {"large, then small", largePicture(), small, {80, 60}},
        {"small, then large", small, largePicture(), {3000, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageView* view = open(flatGif("twice-dropped-200x100.gif", 200, 100, kRed));
        ASSERT_NE(view, nullptr);
        drop(view->window(), {c.first}, {10, 10});
        drop(view->window(), {c.second}, {10, 10});
        ASSERT_TRUE(replacementsSettled());
        EXPECT_EQ(view->imagePath(), c.second);
        EXPECT_EQ(imageSize(*view->shownPicture()), c.expected);
        EXPECT_EQ(rectWidth(windowRect(view->window())), c.expected.width);
        closeAll();
    }
}
