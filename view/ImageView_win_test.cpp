#include <gtest/gtest.h>

#include "app/ViewManager_win.h"
#include "resources/resource.h"
#include "testsupport/ImageViewTesting_win.h"

TEST_F(ImageViewTest, AGifOpensAtActualSizeCentredInTheWorkArea) {
    const std::string path = writeTempFile("strip.gif", builtinGifBytes(IDG_BAR_NORMAL));
    ImageView* view = open(path);
    ASSERT_NE(view, nullptr);
    const RECT area = workArea();
    const RECT rect = windowRect(view->window());
    EXPECT_EQ(rectWidth(rect), 528);
    EXPECT_EQ(rectHeight(rect), 16);
    EXPECT_EQ(rect.left, (area.right - 528) / 2);
    EXPECT_EQ(rect.top, (area.bottom - 16) / 2);
    EXPECT_EQ(view->imagePath(), path);
    EXPECT_FALSE(view->showsErrorImage());
    EXPECT_TRUE(IsWindowVisible(view->window()));
    char title[32];
    GetWindowTextA(view->window(), title, sizeof title);
    EXPECT_STREQ(title, "zavel");
}

TEST_F(ImageViewTest, AnUndecodableFileShowsTheErrorImage) {
    const std::string path = writeTempFile("not-an-image.gif", {'h', 'e', 'l', 'l', 'o'});
    ImageView* view = open(path);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->showsErrorImage());
    EXPECT_EQ(view->imagePath(), kInternalResourcePath);
    const RECT rect = windowRect(view->window());
    EXPECT_EQ(rectWidth(rect), 173);
    EXPECT_EQ(rectHeight(rect), 186);
}

TEST_F(ImageViewTest, TheSplashSitsBesideTheHelpWindowAndClickingItShowsHelp) {
    ShowWindow(programResources().helpWindow, SW_HIDE);
    ImageView* view = open("");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->showsSplash());
    EXPECT_EQ(view->imagePath(), kInternalResourcePath);
    const RECT rect = windowRect(view->window());
    const RECT help = windowRect(programResources().helpWindow);
    EXPECT_EQ(rectWidth(rect), 156);
    EXPECT_EQ(rect.right, help.right + 32);
    EXPECT_EQ(rect.top, (workArea().bottom - 156) / 2);

    SendMessageA(view->window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(78, 78));
    SendMessageA(view->window(), WM_LBUTTONUP, 0, MAKELPARAM(78, 78));
    EXPECT_TRUE(IsWindowVisible(programResources().helpWindow));
    ShowWindow(programResources().helpWindow, SW_HIDE);
}

TEST_F(ImageViewTest, EscapeOnTheLastImageEndsTheProgramButNotOnTheSplash) {
    struct Case {
        const char* name;
        bool isSplash;
        bool quits;
    };
    const Case cases[] = {{"an image", false, true}, {"the splash", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<ViewManager>(programResources(), settings);
        const std::string path = c.isSplash ? "" : writeTempFile("one.gif", builtinGifBytes(IDG_BAR_NORMAL));
        ImageView* view = open(path);
        ASSERT_NE(view, nullptr);
        HWND window = view->window();
        SendMessageA(window, WM_CHAR, VK_ESCAPE, 0);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_TRUE(manager->openViews().empty());
        EXPECT_EQ(takeQuitMessage(), c.quits);
    }
}

TEST_F(ImageViewTest, TopImageWindowFollowsTheZOrderAndSkipsOtherTitles) {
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
    SetWindowPos(upper->window(), HWND_TOP, 0, 0, 0, 0, keep);
    SetWindowPos(bar, HWND_TOP, 0, 0, 0, 0, keep);
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, keep);
    EXPECT_EQ(manager->topImageWindow(), upper->window());
    SetWindowPos(lower->window(), HWND_TOP, 0, 0, 0, 0, keep);
    EXPECT_EQ(manager->topImageWindow(), lower->window());
    DestroyWindow(bar);
    DestroyWindow(other);
}

namespace {

// The image windows of the manager, top of the stack first.
std::vector<HWND> imageStack(const ViewManager& manager) {
    std::vector<HWND> stack;
    for (HWND w = manager.topImageWindow(); w; w = GetWindow(w, GW_HWNDNEXT)) {
        for (const auto& view : manager.openViews()) {
            if (view->window() == w) stack.push_back(w);
        }
    }
    return stack;
}

}  // namespace

// The window list is what the top image, cycling and saved layouts read: a
// click's activation and a sink must leave it as the screen shows the stack.
TEST_F(ImageViewTest, ActivationRaisesAndSinkingLowersOnlyTheWindowConcerned) {
    const std::string path = flatGif("stack-40x30.gif", 40, 30, kRed);
    std::vector<HWND> opened;  // each new window starts on top
    for (int i = 0; i < 4; ++i) {
        ImageView* view = open(path);
        ASSERT_NE(view, nullptr);
        opened.push_back(view->window());
    }
    const HWND a = opened[0], b = opened[1], c = opened[2], d = opened[3];
    ASSERT_EQ(imageStack(*manager), (std::vector<HWND>{d, c, b, a}));

    SendMessageA(b, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(b), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(imageStack(*manager), (std::vector<HWND>{b, d, c, a})) << "the clicked window comes to the top";

    SendMessageA(d, WM_CHAR, 's', 0);
    pumpMessages();
    EXPECT_EQ(imageStack(*manager), (std::vector<HWND>{b, c, a, d})) << "the others keep their order";
    EXPECT_EQ(GetForegroundWindow(), b) << "the image on top takes the focus";
}

// Another window lies between the two images: the focus still goes to the
// image below it.
TEST_F(ImageViewTest, ClosingTheTopImageHandsTheFocusToTheNextImage) {
    const std::string path = flatGif("focus-100x100.gif", 100, 100, kRed);
    // Each new window starts on top of the ones before it.
    ImageView* lower = open(path);
    HWND between = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "another program", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                                   50, nullptr, nullptr, nullptr, nullptr);
    ImageView* upper = open(path);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    SetForegroundWindow(upper->window());
    pumpMessages();
    HWND below = GetWindow(upper->window(), GW_HWNDNEXT);
    while (below && !IsWindowVisible(below)) below = GetWindow(below, GW_HWNDNEXT);
    ASSERT_EQ(below, between);
    HWND next = lower->window();
    SendMessageA(upper->window(), WM_CHAR, VK_ESCAPE, 0);
    pumpMessages();
    EXPECT_EQ(manager->topImageWindow(), next);
    EXPECT_EQ(GetForegroundWindow(), next);
    EXPECT_FALSE(takeQuitMessage());
    DestroyWindow(between);
}

// A transient paint shows another picture until the window next repaints.
TEST_F(ImageViewTest, ATransientPaintLastsUntilTheNextRepaint) {
    ImageView* view = open(flatGif("transient-64x64.gif", 64, 64, kRed));
    ASSERT_NE(view, nullptr);
    ImagePtr blue(newImageData());
    ASSERT_TRUE(allocatePixels(*blue, 64, 64, 24));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* pixel = blue->rows[y] + 3 * x;
            pixel[0] = 255;  // blue, green, red
            pixel[1] = 0;
            pixel[2] = 0;
        }
    }
    auto colourAtCentre = [&] {
        HDC dc = GetDC(view->window());
        const COLORREF colour = GetPixel(dc, 32, 32);
        ReleaseDC(view->window(), dc);
        return colour;
    };
    UpdateWindow(view->window());
    EXPECT_EQ(colourAtCentre(), RGB(255, 0, 0));
    view->paintTransient(*blue);
    EXPECT_EQ(colourAtCentre(), RGB(0, 0, 255));
    EXPECT_EQ(view->shownPicture(), view->fullSizeImage());
    InvalidateRect(view->window(), nullptr, FALSE);
    UpdateWindow(view->window());
    EXPECT_EQ(colourAtCentre(), RGB(255, 0, 0));
}
