#include "view/ImageView_win.h"

#include <gtest/gtest.h>

#include "app/Program_win.h"
#include "app/ViewManager_win.h"
#include "resources/resource.h"
#include "testsupport/WinTestSupport_win.h"

namespace {

class ImageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureProgramResources();
        takeQuitMessage();
    }
    void TearDown() override {
        manager.reset();
        takeQuitMessage();
    }
    ImageView* open(const std::string& path) {
        HWND window = manager->openImage(GetModuleHandleA(nullptr), path.c_str(), SW_SHOWNOACTIVATE);
        pumpMessages();
        return ImageView::fromWindow(window);
    }
    std::unique_ptr<ViewManager> manager = std::make_unique<ViewManager>();
};

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

TEST_F(ImageWindowTest, AGifOpensAtActualSizeCentredInTheWorkArea) {
    const std::string path = writeTempFile("strip.gif", builtinGifBytes(IDG_BAR_NORMAL));
    ImageView* view = open(path);
    ASSERT_NE(view, nullptr);
    const RECT area = workArea();
    const RECT rect = windowRect(view->hwnd);
    EXPECT_EQ(width(rect), 528);
    EXPECT_EQ(height(rect), 16);
    EXPECT_EQ(rect.left, (area.right - 528) / 2);
    EXPECT_EQ(rect.top, (area.bottom - 16) / 2);
    EXPECT_EQ(view->path, path);
    EXPECT_FALSE(view->isErrorImage);
    EXPECT_TRUE(IsWindowVisible(view->hwnd));
    char title[32];
    GetWindowTextA(view->hwnd, title, sizeof title);
    EXPECT_STREQ(title, "zavel");
}

TEST_F(ImageWindowTest, AnUndecodableFileShowsTheErrorImage) {
    const std::string path = writeTempFile("not-an-image.gif", {'h', 'e', 'l', 'l', 'o'});
    ImageView* view = open(path);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isErrorImage);
    EXPECT_EQ(view->path, kInternalResourcePath);
    const RECT rect = windowRect(view->hwnd);
    EXPECT_EQ(width(rect), 173);
    EXPECT_EQ(height(rect), 186);
}

TEST_F(ImageWindowTest, TheSplashSitsBesideTheHelpWindowAndClickingItShowsHelp) {
    ShowWindow(gProgram.helpWindow, SW_HIDE);
    ImageView* view = open("");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isSplash);
    EXPECT_EQ(view->path, kInternalResourcePath);
    const RECT rect = windowRect(view->hwnd);
    const RECT help = windowRect(gProgram.helpWindow);
    EXPECT_EQ(width(rect), 156);
    EXPECT_EQ(rect.right, help.right + 32);
    EXPECT_EQ(rect.top, (workArea().bottom - 156) / 2);

    SendMessageA(view->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(78, 78));
    SendMessageA(view->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(78, 78));
    EXPECT_TRUE(IsWindowVisible(gProgram.helpWindow));
    ShowWindow(gProgram.helpWindow, SW_HIDE);
}

TEST_F(ImageWindowTest, EscapeOnTheLastImageEndsTheProgramButNotOnTheSplash) {
    struct Case {
        const char* name;
        bool isSplash;
        bool quits;
    };
    const Case cases[] = {{"an image", false, true}, {"the splash", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<ViewManager>();
        const std::string path = c.isSplash ? "" : writeTempFile("one.gif", builtinGifBytes(IDG_BAR_NORMAL));
        ImageView* view = open(path);
        ASSERT_NE(view, nullptr);
        HWND window = view->hwnd;
        SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_TRUE(manager->openViews().empty());
        EXPECT_EQ(takeQuitMessage(), c.quits);
    }
}

TEST_F(ImageWindowTest, TopImageWindowFollowsTheZOrderAndSkipsOtherTitles) {
    const std::string path = writeTempFile("a.gif", builtinGifBytes(IDG_BAR_NORMAL));
    ImageView* lower = open(path);
    ImageView* upper = open(path);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    // Windows of this process with other titles lie on top: the icon bar's
    // title, and one that only starts like an image window's.
    HWND bar = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "zavel icon bar", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                               nullptr, nullptr, nullptr, nullptr);
    HWND other = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "Zavel", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                                 nullptr, nullptr, nullptr, nullptr);
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(upper->hwnd, HWND_TOP, 0, 0, 0, 0, keep);
    SetWindowPos(bar, HWND_TOP, 0, 0, 0, 0, keep);
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, keep);
    EXPECT_EQ(manager->topImageWindow(), upper->hwnd);
    SetWindowPos(lower->hwnd, HWND_TOP, 0, 0, 0, 0, keep);
    EXPECT_EQ(manager->topImageWindow(), lower->hwnd);
    DestroyWindow(bar);
    DestroyWindow(other);
}
