// The view manager's own part in its image windows: closing, the stack.
#include <gtest/gtest.h>

#include "resources/resource.h"
#include "testsupport/ViewManagerTesting_win.h"

TEST_F(ViewManagerTest, EscapeOnTheLastImageEndsTheProgramButNotOnTheSplash) {
    struct Case {
        const char* name;
        bool isSplash;
        bool quits;
    };
    const Case cases[] = {{"an image", false, true}, {"the splash", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner = std::make_unique<ViewManager>(programResources(), settings);
        const std::string path = c.isSplash ? "" : writeTempFile("one.gif", builtinGifBytes(IDG_BAR_NORMAL));
        ImageView* view = open(path);
        ASSERT_NE(view, nullptr);
        HWND window = view->window();
        SendMessageW(window, WM_CHAR, VK_ESCAPE, 0);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_TRUE(owner->openViews().empty());
        EXPECT_EQ(takeQuitMessage(), c.quits);
    }
}

// Under Wine the window list reorders itself within a second after a window
// region changes, while the screen keeps its order: the top image is the one
// the user brought forward, whatever the list says afterwards.
TEST_F(ViewManagerTest, TheTopImageStaysTheOneBroughtForwardAfterItsBackgroundIsCut) {
    const std::string under = halvesGif("under-400x300.gif", 400, 300, kBlue, kWhite);
    const std::string disc = halvesGif("top-300x200.gif", 300, 200, kGreen, kRed);
    ImageView* lower = open(under);
    ImageView* upper = open(disc);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    ASSERT_EQ(owner->topImageWindow(), upper->window());

    const struct {
        const char* name;
        ImageView* cut;
    } cases[] = {{"the top picture cut", upper}, {"a lower picture brought forward, then cut", lower}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = c.cut->window();
        SendMessageW(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        SetForegroundWindow(window);
        pumpMessages();
        c.cut->toggleTransparency(0, 0);
        ASSERT_TRUE(c.cut->isCutOut());
        pumpUntil([] { return false; });  // the second in which Wine reorders its list
        EXPECT_EQ(owner->topImageWindow(), window);
        const std::vector<const ImageView*> bottomUp = owner->imagesBottomUp();
        ASSERT_EQ(bottomUp.size(), 2u);
        EXPECT_EQ(bottomUp.back(), c.cut) << "a saved layout lists it last, on top";
    }
}

namespace {

// The image windows of the manager in the system's window list, top first.
std::vector<HWND> imageStack(const ViewManager& manager) {
    std::vector<HWND> stack;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        for (const auto& view : manager.openViews()) {
            if (view->window() == w) stack.push_back(w);
        }
    }
    return stack;
}

// The manager's own stack, top first.
std::vector<HWND> keptStack(const ViewManager& manager) {
    std::vector<HWND> stack;
    for (const ImageView* view : manager.imagesBottomUp()) stack.insert(stack.begin(), view->window());
    return stack;
}

}  // namespace

// The window list is what the top image, cycling and saved layouts read: a
// click's activation and a sink must leave it as the screen shows the stack.
TEST_F(ViewManagerTest, ActivationRaisesAndSinkingLowersOnlyTheWindowConcerned) {
    const std::string path = flatGif("stack-40x30.gif", 40, 30, kRed);
    std::vector<HWND> opened;  // each new window starts on top
    for (int i = 0; i < 4; ++i) {
        ImageView* view = open(path);
        ASSERT_NE(view, nullptr);
        opened.push_back(view->window());
    }
    const HWND a = opened[0], b = opened[1], c = opened[2], d = opened[3];
    ASSERT_EQ(imageStack(*owner), (std::vector<HWND>{d, c, b, a}));

    ASSERT_EQ(keptStack(*owner), (std::vector<HWND>{d, c, b, a}));

    SendMessageW(b, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(b), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(imageStack(*owner), (std::vector<HWND>{b, d, c, a})) << "the clicked window comes to the top";
    EXPECT_EQ(keptStack(*owner), (std::vector<HWND>{b, d, c, a}));

    SendMessageW(d, WM_CHAR, 's', 0);
    pumpMessages();
    EXPECT_EQ(imageStack(*owner), (std::vector<HWND>{b, c, a, d})) << "the others keep their order";
    EXPECT_EQ(keptStack(*owner), (std::vector<HWND>{b, c, a, d}));
    EXPECT_EQ(GetForegroundWindow(), b) << "the image on top takes the focus";
}

// Another window lies between the two images: the focus still goes to the
// image below it.
TEST_F(ViewManagerTest, ClosingTheTopImageHandsTheFocusToTheNextImage) {
    const std::string path = flatGif("focus-100x100.gif", 100, 100, kRed);
    // Each new window starts on top of the ones before it.
    ImageView* lower = open(path);
    HWND between = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"another program", WS_POPUP | WS_VISIBLE, 0, 0, 50,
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
    SendMessageW(upper->window(), WM_CHAR, VK_ESCAPE, 0);
    pumpMessages();
    EXPECT_EQ(owner->topImageWindow(), next);
    EXPECT_EQ(GetForegroundWindow(), next);
    EXPECT_FALSE(takeQuitMessage());
    DestroyWindow(between);
}
