#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "testsupport/ScreenColour_win.h"
#include "resources/resource.h"
#include "slideshow/SlideShowTiming.h"
#include "testsupport/ViewManagerTesting_win.h"
#include "testsupport/MessageRecorder_win.h"

namespace {

// The icon bar's part: it carries the timers and hands them to the manager,
// holds the menu with the "Slide Show" item and hears the broadcast.
class SlideShowTest : public ViewManagerTest {
protected:
    void SetUp() override {
        ViewManagerTest::SetUp();
        menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, IDM_SLIDE_SHOW, L"Slide Show");
        owner->setSlideShowHost(bar.window(), menu);
        settings.subscribe(bar.window(), 1);
    }
    void TearDown() override {
        owner->setSlideShow(ShowRequest::Stop);
        ViewManagerTest::TearDown();
        DestroyMenu(menu);
    }
    static void forwardTimer(void* context, unsigned id) {
        auto* test = static_cast<SlideShowTest*>(context);
        if (test->owner) test->owner->onTimer(id);
    }
    bool isChecked() const { return (GetMenuState(menu, IDM_SLIDE_SHOW, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    // KillTimer tells whether the timer ran; the test is over with it.
    bool wasTimerRunning(unsigned id) const { return KillTimer(bar.window(), id) != 0; }
    HWND top() const { return owner->topImageWindow(); }
    // Three images P, Q and R opened in this order, R on top.
    std::vector<HWND> openThree() {
        std::vector<HWND> windows;
        const GifColour colours[] = {kRed, kGreen, kBlue};
        const char* names[] = {"p.gif", "q.gif", "r.gif"};
        for (int i = 0; i < 3; ++i) {
            ImageView* view = open(flatGif(names[i], 40 + 10 * i, 40, colours[i]));
            windows.push_back(view->window());
        }
        SetWindowPos(windows[2], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        pumpMessages();
        return windows;
    }
    size_t ticksOf(unsigned id) const {
        return static_cast<size_t>(std::count(bar.timerTicks.begin(), bar.timerTicks.end(), id));
    }

    MessageRecorder bar{kSettingsChangedMessage, forwardTimer, this};
    HMENU menu = nullptr;
};

COLORREF pixelOf(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

bool isBetween(int value, int a, int b) { return value > std::min(a, b) && value < std::max(a, b); }

TEST_F(SlideShowTest, CyclingRaisesTheNextImageOfTheListForwardAndBackward) {
    struct Case {
        const char* name;
        CycleDirection direction;
        int raised;  // position in the opening order
    };
    const Case cases[] = {{"forward wraps to the first", CycleDirection::Forward, 0},
                          {"backward", CycleDirection::Backward, 1}};
    const std::vector<HWND> windows = openThree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowPos(windows[2], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        owner->broughtToTop(ImageView::fromWindow(windows[2]));
        ASSERT_EQ(top(), windows[2]);
        owner->cycleImages(nullptr, false, c.direction);
        EXPECT_EQ(top(), windows[static_cast<size_t>(c.raised)]);
    }
}

// A window of ours that floats above the images (a settings dialog, the icon
// bar) stays above each image that cycling raises, on the screen as well as
// in the window list: the pointer must still reach the dialog's hot spots.
TEST_F(SlideShowTest, CyclingKeepsOurFloatingWindowsAboveTheRaisedImageOnScreen) {
    struct Case {
        const char* name;
        bool activate;
        int raised;  // position in the opening order
        COLORREF colour;
    };
    const Case cases[] = {{"a step of the show", false, 0, RGB(255, 0, 0)},
                          {"Tab, which activates", true, 1, RGB(0, 255, 0)}};
    const std::vector<HWND> windows = openThree();
    const RECT image = windowRect(windows[0]);  // the smallest; the three share their centre
    const int centreX = (image.left + image.right) / 2;
    const int centreY = (image.top + image.bottom) / 2;
    WNDCLASSW floatingClass{};
    floatingClass.lpfnWndProc = DefWindowProcW;
    floatingClass.hInstance = GetModuleHandleW(nullptr);
    floatingClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    floatingClass.lpszClassName = L"floating above the images";
    RegisterClassW(&floatingClass);
    HWND floating =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, floatingClass.lpszClassName, L"floating", WS_POPUP,
                        centreX - 5, centreY - 5, 10, 10, nullptr, nullptr, floatingClass.hInstance, nullptr);
    ASSERT_NE(floating, nullptr);
    ShowWindow(floating, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(pumpUntil([&] { return screenColourAt({centreX, centreY}) == RGB(0, 0, 0); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner->cycleImages(nullptr, c.activate, CycleDirection::Forward);
        ASSERT_EQ(top(), windows[static_cast<size_t>(c.raised)]);
        ASSERT_TRUE(pumpUntil([&] { return screenColourAt({image.left + 2, centreY}) == c.colour; }));
        EXPECT_EQ(screenColourAt({centreX, centreY}), RGB(0, 0, 0));
    }
    DestroyWindow(floating);
}

TEST_F(SlideShowTest, TogglingStartsAndStopsTheShowWithItsCheckMarkAndTimer) {
    const std::vector<HWND> windows = openThree();
    settings.slideSeconds = 0;
    settings.slideMilliseconds = 20;
    owner->setSlideShow(ShowRequest::Toggle);
    EXPECT_EQ(settings.slideShowOn, 1);
    EXPECT_TRUE(isChecked());
    ASSERT_TRUE(pumpUntil([&] { return top() == windows[0]; }));
    ASSERT_TRUE(pumpUntil([&] { return top() == windows[1]; }));
    EXPECT_TRUE(bar.received.empty());  // the manager's own window is not told
    owner->setSlideShow(ShowRequest::Toggle);
    EXPECT_EQ(settings.slideShowOn, 0);
    EXPECT_FALSE(isChecked());
    EXPECT_FALSE(wasTimerRunning(kSlideShowTimerId));
}

// Shift held on the keyboard, as a user holds it, for the life of the scope.
class ShiftHeldOnKeyboard {
public:
    ShiftHeldOnKeyboard() { sendShift(0); }
    ~ShiftHeldOnKeyboard() {
        sendShift(KEYEVENTF_KEYUP);
        pumpUntil([] { return GetKeyState(VK_SHIFT) >= 0; });
    }
    ShiftHeldOnKeyboard(const ShiftHeldOnKeyboard&) = delete;
    ShiftHeldOnKeyboard& operator=(const ShiftHeldOnKeyboard&) = delete;

private:
    static void sendShift(DWORD flags) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_SHIFT;
        input.ki.dwFlags = flags;
        SendInput(1, &input, sizeof input);
    }
};

// Only a key typed with Shift walks the images backward: a tick of the show
// goes forward whatever the keyboard holds when it comes.
TEST_F(SlideShowTest, ATickGoesForwardWhileShiftIsHeld) {
    struct Case {
        const char* name;
        int32_t dissolveOn;
        int raised;  // position in the opening order
    };
    const Case cases[] = {{"a plain step", 0, 0}, {"a dissolving step", 1, 1}};
    const std::vector<HWND> windows = openThree();
    settings.slideSeconds = 600;  // only the ticks the test delivers
    settings.dissolveFramesLog2 = 3;
    settings.dissolveStepMilliseconds = 1;
    SetForegroundWindow(windows[2]);
    ShiftHeldOnKeyboard shift;
    ASSERT_TRUE(pumpUntil([] { return GetKeyState(VK_SHIFT) < 0; }));
    owner->setSlideShow(ShowRequest::Start);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.dissolveOn = c.dissolveOn;
        owner->onTimer(kSlideShowTimerId);
        EXPECT_EQ(top(), windows[static_cast<size_t>(c.raised)]);
    }
}

class DissolveTest : public SlideShowTest {
protected:
    // Blue opened first, red over it at the same place: the dissolve goes
    // from the red on screen to the blue picture.
    void openPair() {
        blue = open(flatGif("dissolve-blue.gif", 64, 64, kBlue))->window();
        red = open(flatGif("dissolve-red.gif", 64, 64, kRed))->window();
        SetWindowPos(red, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ASSERT_TRUE(pumpUntil([&] { return screenColour(red) == RGB(255, 0, 0); }));
    }
    // What the screen shows at the window's centre.
    static COLORREF screenColour(HWND window) {
        const RECT box = windowRect(window);
        return screenColourAt({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    }
    HWND blue = nullptr;
    HWND red = nullptr;
};

// Every frame lies between the two pictures; the last is the picture.
TEST_F(DissolveTest, FramesGoFromTheScreenToTheNextImagesOwnPixels) {
    openPair();
    settings.dissolveFramesLog2 = 3;
    settings.dissolveStepMilliseconds = 30;
    owner->startDissolve(CycleDirection::Forward);
    EXPECT_EQ(top(), blue);
    EXPECT_EQ(pixelOf(blue, 32, 32), RGB(255, 0, 0));  // raised showing the screen: nothing changes yet
    std::set<COLORREF> seen;
    const bool ended = pumpUntil(
        [&] {
            const COLORREF c = pixelOf(blue, 32, 32);
            seen.insert(c);
            return c == RGB(0, 0, 255) && ticksOf(kDissolveTimerId) == 9;
        },
        1000);
    ASSERT_TRUE(ended);
    const bool sawBetween = std::any_of(seen.begin(), seen.end(), [](COLORREF c) {
        return isBetween(GetRValue(c), 255, 0) && isBetween(GetBValue(c), 0, 255) && GetGValue(c) == 0;
    });
    EXPECT_TRUE(sawBetween);
    // Frame k of 8 moves each channel by (to - from) * k / 8, rounded down.
    std::set<COLORREF> frames;
    for (int k = 0; k <= 8; ++k) {
        frames.insert(RGB(255 + static_cast<int>(std::floor(-255.0 * k / 8)), 0,
                          static_cast<int>(std::floor(255.0 * k / 8))));
    }
    for (COLORREF c : seen) EXPECT_EQ(frames.count(c), 1u) << std::hex << c;
    InvalidateRect(blue, nullptr, FALSE);
    UpdateWindow(blue);
    EXPECT_EQ(pixelOf(blue, 32, 32), RGB(0, 0, 255));
}

// The frame count is read once, at the start: 8 frames and the end make 9 ticks
// even when the setting changes to 512 frames half-way.
TEST_F(DissolveTest, AChangedFrameSettingDoesNotStretchARunningDissolve) {
    openPair();
    settings.dissolveFramesLog2 = 3;
    settings.dissolveStepMilliseconds = 1;
    owner->startDissolve(CycleDirection::Forward);
    ASSERT_TRUE(pumpUntil([&] { return ticksOf(kDissolveTimerId) >= 2; }, 1000));
    settings.dissolveFramesLog2 = 9;
    ASSERT_TRUE(pumpUntil([&] { return ticksOf(kDissolveTimerId) >= 9; }, 1000));
    pumpUntil([&] { return false; }, 10);
    EXPECT_EQ(ticksOf(kDissolveTimerId), 9u);
}

// A dissolve started by hand leaves the show off; one that the show started
// hands back to it.
TEST_F(DissolveTest, TheEndRearmsTheShowOnlyWhileItRuns) {
    struct Case {
        const char* name;
        int32_t slideShowOn;
    };
    const Case cases[] = {{"started by hand", 0}, {"started by the show", 1}};
    openPair();
    settings.dissolveFramesLog2 = 3;
    settings.dissolveStepMilliseconds = 1;
    settings.slideSeconds = 600;  // the show's next step never comes during the test
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar.timerTicks.clear();
        owner->setSlideShow(c.slideShowOn ? ShowRequest::Start : ShowRequest::Stop);
        owner->startDissolve(CycleDirection::Forward);
        ASSERT_TRUE(pumpUntil([&] { return ticksOf(kDissolveTimerId) == 9; }, 1000));
        EXPECT_EQ(settings.slideShowOn, c.slideShowOn);
        EXPECT_EQ(wasTimerRunning(kSlideShowTimerId), c.slideShowOn == 1);
        EXPECT_FALSE(wasTimerRunning(kDissolveTimerId));
    }
}

// Stopping the show, or starting another dissolve, gives the target its own
// picture back at once; closing the target ends the run without touching it.
TEST_F(DissolveTest, AnInterruptedDissolveLeavesEveryWindowShowingItsOwnPicture) {
    openPair();
    settings.dissolveFramesLog2 = 9;
    settings.dissolveStepMilliseconds = 50;
    owner->startDissolve(CycleDirection::Forward);
    ASSERT_EQ(pixelOf(blue, 32, 32), RGB(255, 0, 0));
    owner->setSlideShow(ShowRequest::Stop);
    EXPECT_FALSE(wasTimerRunning(kDissolveTimerId));
    ASSERT_TRUE(pumpUntil([&] { return pixelOf(blue, 32, 32) == RGB(0, 0, 255); }));

    owner->startDissolve(CycleDirection::Forward);  // from blue, now on top, to red
    ASSERT_EQ(top(), red);
    owner->closeImage(ImageView::fromWindow(red));
    owner->onTimer(kDissolveTimerId);  // the tick that was due
    EXPECT_FALSE(wasTimerRunning(kDissolveTimerId));
    EXPECT_FALSE(wasTimerRunning(kSlideShowTimerId));
}

// The dissolve paints frames into the incoming window; when it ends, that
// window shows its own picture at its own opacity, see-through or opaque,
// whatever the outgoing one had. The pair stays open: each dissolve goes from
// the image on top to the other one.
TEST_F(DissolveTest, TheDissolveEndsOnTheIncomingImageAtItsOwnOpacity) {
    struct Case {
        const char* name;
        int outgoingPercent;
        int incomingPercent;
    };
    const Case cases[] = {{"to a half-transparent image", 100, 50},
                          {"from a half-transparent image to an opaque one", 50, 100}};
    openPair();
    settings.dissolveFramesLog2 = 3;
    settings.dissolveStepMilliseconds = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND outgoing = top();
        const HWND incoming = outgoing == red ? blue : red;
        const COLORREF incomingColour = incoming == red ? RGB(255, 0, 0) : RGB(0, 0, 255);
        ImageView::fromWindow(outgoing)->setOpacity(c.outgoingPercent);
        ImageView::fromWindow(incoming)->setOpacity(c.incomingPercent);
        bar.timerTicks.clear();
        owner->startDissolve(CycleDirection::Forward);
        ASSERT_EQ(top(), incoming);
        ASSERT_TRUE(pumpUntil([&] { return ticksOf(kDissolveTimerId) == 9; }, 1000));
        EXPECT_EQ(pixelOf(incoming, 32, 32), incomingColour) << "the last frame is the picture itself";
        EXPECT_EQ(layeredAlpha(incoming), c.incomingPercent == 100 ? -1 : opacityAlpha(c.incomingPercent))
            << "-1: opaque, not layered";
        EXPECT_EQ(layeredAlpha(outgoing), c.outgoingPercent == 100 ? -1 : opacityAlpha(c.outgoingPercent))
            << "the outgoing image keeps its own";
    }
}

TEST_F(DissolveTest, WithOneImageTheShowStops) {
    open(flatGif("alone.gif", 32, 32, kGreen));
    owner->setSlideShow(ShowRequest::Start);
    EXPECT_TRUE(isChecked());
    owner->startDissolve(CycleDirection::Forward);
    EXPECT_EQ(settings.slideShowOn, 0);
    EXPECT_FALSE(isChecked());
    EXPECT_FALSE(wasTimerRunning(kDissolveTimerId));
}

}  // namespace

// A report, not a test: run with --gtest_also_run_disabled_tests to print
// how a 64-frame dissolve of a 640 x 480 picture at the 10 ms step keeps
// time. Nothing here asserts on time.
class DissolveTimingReport : public ViewManagerTest {
protected:
    static double nowMs() {
        LARGE_INTEGER count, frequency;
        QueryPerformanceCounter(&count);
        QueryPerformanceFrequency(&frequency);
        return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
    }
    static void onTick(void* context, unsigned id) {
        auto* test = static_cast<DissolveTimingReport*>(context);
        const double before = nowMs();
        test->owner->onTimer(id);
        if (id == kDissolveTimerId) {
            test->tickTimes.push_back(before);
            test->workMs += nowMs() - before;
        }
    }
    MessageRecorder bar{kSettingsChangedMessage, onTick, this};
    std::vector<double> tickTimes;
    double workMs = 0;
};

TEST_F(DissolveTimingReport, DISABLED_SixtyFourFramesAtTenMilliseconds) {
    owner->setSlideShowHost(bar.window(), nullptr);
    open(flatGif("timing-blue.gif", 640, 480, kBlue));
    open(flatGif("timing-red.gif", 640, 480, kRed));
    const double start = nowMs();
    owner->startDissolve(CycleDirection::Forward);
    const double prepared = nowMs();
    ASSERT_TRUE(pumpUntil([&] { return tickTimes.size() == 65; }, 2000));
    const double total = tickTimes.back() - start;
    const double nominal = kDissolveFirstFrameDelayMs + 64 * 10.0;
    // A frame is due 50 ms after the start and every 10 ms after that.
    const double lastFrame = tickTimes[63] - start;
    const int dueByLastFrame = static_cast<int>((lastFrame - kDissolveFirstFrameDelayMs) / 10.0) + 1;
    std::printf("dissolve 640x480, 64 frames at 10 ms: start %.1f ms, frames shown 64, frames due by the last "
                "one %d, last frame at %.1f ms, end at %.1f ms, nominal end %.0f ms (ratio %.2f), "
                "work per frame %.2f ms\n",
                prepared - start, dueByLastFrame, lastFrame, total, nominal, total / nominal, workMs / 65.0);
}
