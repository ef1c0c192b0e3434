/*
 * Takes one tooltip through its whole life on the real desktop and checks the window with system
 * calls, not through the object. It moves the actual cursor and finds the window by class name.
 */
#include "iconbar/TooltipWindow_win.h"

#include <gtest/gtest.h>

#include "testsupport/WinTestSupport_win.h"

namespace {

// An owner for a tooltip made without an icon bar.
HWND makeOwner() {
    return CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

// Uses the module handle makeOwner passes, the same instance create reads from the owner and
// registers under.
bool isTooltipClassRegistered() {
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    return GetClassInfoExW(GetModuleHandleW(nullptr), kTooltipClass, &info) != 0;
}

}  // namespace

TEST(TooltipWindow, ANullTextKeepsTextAndPlaceAndDestructionUnregistersTheClass) {
    HWND owner = makeOwner();
    ASSERT_NE(owner, nullptr);
    {
        // The inner scope destroys the tooltip while its owner still exists, before the class is
        // checked.
        std::unique_ptr<TooltipWindow> tooltip = TooltipWindow::create(owner, 15, "Verdana", 96);
        ASSERT_TRUE(tooltip);
        HWND window = FindWindowW(kTooltipClass, nullptr);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(GetWindow(window, GW_OWNER), owner);
        EXPECT_FALSE(IsWindowVisible(window)) << "hidden until shown";

        SetCursorPos(200, 200);
        tooltip->place("Minimize");
        const RECT placed = windowRect(window);
        // With the pointer moved, a null text that still caused a placement would shift the
        // window.
        SetCursorPos(400, 400);
        tooltip->place(nullptr);
        EXPECT_EQ(windowRect(window).left, placed.left);
        EXPECT_EQ(windowRect(window).right, placed.right);
        EXPECT_EQ(windowRect(window).top, placed.top);

        tooltip->show();
        pumpMessages();
        EXPECT_TRUE(IsWindowVisible(window));
        tooltip->setEnabled(false);
        EXPECT_TRUE(IsWindowVisible(window)) << "disabling hides nothing already showing";
        // The window has to be hidden first, or the next check could not tell that show was
        // ignored.
        tooltip->hide();
        tooltip->show();
        EXPECT_FALSE(IsWindowVisible(window));
    }
    EXPECT_FALSE(isTooltipClassRegistered());
    EXPECT_EQ(FindWindowW(kTooltipClass, nullptr), nullptr);
    DestroyWindow(owner);
    pumpMessages();
}
