#include <gtest/gtest.h>

#include "base/SharedSettings.h"
#include "testsupport/ImageViewTesting_win.h"

namespace {

void drop(HWND window, const std::vector<std::string>& paths, POINT client) {
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop(paths, client)), 0);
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
        drop(view->window(), {dropped}, c.dropAt);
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
    drop(view->window(), {writeTempFile("dropped-junk.jpg", {'n', 'o', 'p', 'e'})}, {0, 0});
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
    drop(view->window(), {path}, {10, 10});
    EXPECT_FALSE(view->showsSplash());
    EXPECT_EQ(view->imagePath(), path);
    SendMessageW(view->window(), WM_CHAR, VK_ESCAPE, 0);
    EXPECT_TRUE(owner->openViews().empty());
}
