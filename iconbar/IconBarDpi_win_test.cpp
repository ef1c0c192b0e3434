// The icon bar at the DPI the system reports. These tests run with all the
// others at 96 DPI, and again at 144 and 192 DPI in a prefix of their own
// (scripts/wine-dpi-tests.sh, which names the DPI it set in
// ZAVEL_EXPECTED_DPI).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "iconbar/IconBarTesting_win.h"

namespace {

int expectedDpi() {
    const char* named = std::getenv("ZAVEL_EXPECTED_DPI");
    return named ? std::atoi(named) : 96;
}

// The bar's size at the DPIs Windows offers, worked out by hand.
SIZE barSizeAt(int dpi) {
    switch (dpi) {
    case 96:
        return {528, 16};
    case 120:
        return {660, 20};
    case 144:
        return {792, 24};
    case 192:
        return {1056, 32};
    }
    ADD_FAILURE() << "no bar size worked out for " << dpi << " DPI";
    return {};
}

// A strip pixel's place at `dpi`; `column` may be a half.
int scaled(double column, int dpi) { return static_cast<int>(column * dpi / 96); }

// Set when the thread takes a left-button release from its queue.
bool gReleaseTaken = false;

LRESULT CALLBACK watchForRelease(int code, WPARAM removal, LPARAM message) {
    if (code == HC_ACTION && removal == PM_REMOVE && reinterpret_cast<const MSG*>(message)->message == WM_LBUTTONUP) {
        gReleaseTaken = true;
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

class IconBarDpiTest : public IconBarTest {
protected:
    // A click through the system's input queue at the client point: the
    // pointer moves there, the button goes down and up, and the bar hears
    // what the system makes of it. Returns, once the release has been
    // handled, the calls the owner heard.
    std::vector<OwnerCall> realClick(POINT client) {
        calls().clear();
        const POINT at = screenPoint(window(), client.x, client.y);
        SetCursorPos(at.x, at.y);
        INPUT inputs[2] = {};
        inputs[0].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[1].type = INPUT_MOUSE;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, watchForRelease, nullptr, GetCurrentThreadId());
        gReleaseTaken = false;
        SendInput(2, inputs, sizeof(INPUT));
        EXPECT_TRUE(pumpUntil([] { return gReleaseTaken; })) << "the release never came";
        UnhookWindowsHookEx(hook);
        return calls();
    }

    // Every button but the grip, clicked at its scaled centre, raises its
    // own command and nothing else; a click on the scaled column at its
    // right raises nothing and leaves the bar where it is.
    void expectEveryButtonAnswersAt(int dpi) {
        for (int i = 0; i < kStripButtonCount; ++i) {
            SCOPED_TRACE("button " + std::to_string(i));
            const RECT before = windowRect(window());
            EXPECT_TRUE(realClick({scaled(kStripColumns[i].right, dpi), scaled(8, dpi)}).empty())
                << "the column after the button belongs to none";
            EXPECT_EQ(windowRect(window()).left, before.left);
            if (i == kGripButton) continue;  // a handle: pressing it moves the bar
            const double middle = (kStripColumns[i].left + kStripColumns[i].right) / 2.0;
            const std::vector<OwnerCall> heard = realClick({scaled(middle, dpi), scaled(8, dpi)});
            ASSERT_FALSE(heard.empty()) << "the click reached no button";
            for (const OwnerCall& call : heard) EXPECT_EQ(call, buttonCall(commandOf(i), kLeftClick));
        }
    }
};

}  // namespace

TEST(IconBarDpi, TheRunSeesTheDpiItWasStartedFor) { EXPECT_EQ(screenDpi(), expectedDpi()); }

TEST_F(IconBarDpiTest, TheBarIsItsStripScaledToTheDpiAndEveryButtonAnswersItsRealClick) {
    const int dpi = screenDpi();
    EXPECT_EQ(bar->dpi(), dpi);
    const RECT r = windowRect(window());
    const SIZE wanted = barSizeAt(dpi);
    EXPECT_EQ(rectWidth(r), wanted.cx);
    EXPECT_EQ(rectHeight(r), wanted.cy);
    EXPECT_EQ(r.top, workArea().top);
    expectEveryButtonAnswersAt(dpi);
}

// The longest tooltip, in the font of the DPI, fits its box with the margin
// of the DPI around it.
TEST_F(IconBarDpiTest, TheTooltipTextFitsItsBoxAtTheDpi) {
    const int dpi = screenDpi();
    const std::string text = "Distribute Images Across Screen [Page Down]";
    bar->setTooltip(kDistributeButton, text.c_str());
    // The designed 15 pixels, rounded down as all the bar's lengths.
    const SIZE extent = tooltipTextExtent(text, scaled(15, dpi));
    SetCursorPos(100, 300);
    send(WM_MOUSEMOVE, {scaled(kStripColumns[kDistributeButton].left + 4, dpi), scaled(8, dpi)});
    timer(kTooltipTimer);
    HWND tooltip = FindWindowW(kTooltipClass, nullptr);
    ASSERT_NE(tooltip, nullptr);
    ASSERT_TRUE(IsWindowVisible(tooltip));
    const RECT box = windowRect(tooltip);
    EXPECT_EQ(rectWidth(box), extent.cx + scaled(22, dpi)) << "the text and the margin of the DPI";
    EXPECT_EQ(rectHeight(box), extent.cy + scaled(5, dpi));
    EXPECT_EQ(box.left, 100 + scaled(8, dpi));
    EXPECT_EQ(box.top, 300 + scaled(16, dpi));
    timer(kHoverTimer);
}

// A move to a monitor of another DPI: the system says so with
// WM_DPICHANGED and a suggested rectangle, and the bar takes the new size
// there, its buttons with it.
TEST_F(IconBarDpiTest, AMoveToAMonitorOfAnotherDpiRescalesTheBar) {
    const int start = screenDpi();
    const int other = start == 120 ? 144 : 120;  // a bar that fits on the screen of any run
    const RECT before = windowRect(window());
    RECT suggested{before.left + 10, before.top, before.left + 10 + barSizeAt(other).cx,
                   before.top + barSizeAt(other).cy};
    SendMessageW(window(), WM_DPICHANGED, MAKEWPARAM(other, other), reinterpret_cast<LPARAM>(&suggested));
    pumpMessages();
    EXPECT_EQ(bar->dpi(), other);
    const RECT r = windowRect(window());
    EXPECT_EQ(r.left, suggested.left);
    EXPECT_EQ(rectWidth(r), barSizeAt(other).cx);
    EXPECT_EQ(rectHeight(r), barSizeAt(other).cy);
    expectEveryButtonAnswersAt(other);

    suggested = before;
    SendMessageW(window(), WM_DPICHANGED, MAKEWPARAM(start, start), reinterpret_cast<LPARAM>(&suggested));
    pumpMessages();
    EXPECT_EQ(windowRect(window()).right, before.right);
    EXPECT_EQ(windowRect(window()).bottom, before.bottom);
}
