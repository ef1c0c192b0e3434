/*
 * Creates the real help window from the program's resources and follows it from its hidden start
 * through a resize to being closed, checking placement, text and layout on the way.
 */
#include "view/HelpWindow_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "resources/resource.h"
#include "testsupport/WinTestSupport_win.h"

TEST(HelpWindow, StartsHiddenCentredWithTheHelpTextAndClosingOnlyHidesIt) {
    HWND help = createHelpWindow(GetModuleHandleW(nullptr));
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(IsWindowVisible(help));

    const RECT area = workArea();
    const RECT rect = windowRect(help);
    EXPECT_EQ(rect.left, (area.right - (rect.right - rect.left)) / 2);
    // A window taller than the work area would get a negative top; the clamp keeps its title bar
    // on screen: (800 - 900) / 2 = -50 becomes 0.
    EXPECT_EQ(rect.top, std::max(0L, (area.bottom - (rect.bottom - rect.top)) / 2));

    EXPECT_EQ(windowText(help), "Zavel Image Viewer");

    HWND edit = GetDlgItem(help, IDC_HELP_TEXT);
    ASSERT_NE(edit, nullptr);
    const std::string text = windowText(edit);
    EXPECT_NE(text.find("Keys"), std::string::npos);
    // Finding the line breaks as CR LF shows they came through the conversion and the edit control
    // unchanged.
    EXPECT_NE(text.find("\r\n*****\r\n*****\r\n*****\r\n"), std::string::npos);

    // The edit control keeps an 8-pixel margin as the window is resized.
    SetWindowPos(help, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client, editRect;
    GetClientRect(help, &client);
    GetWindowRect(edit, &editRect);
    EXPECT_EQ(editRect.right - editRect.left, client.right - 16);
    EXPECT_EQ(editRect.bottom - editRect.top, client.bottom - 16);

    // Shown first, so that being invisible afterwards can only come from the command.
    ShowWindow(help, SW_SHOW);
    SendMessageW(help, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(IsWindowVisible(help));
    // The handle outlives closing, which is why the test destroys the window itself.
    EXPECT_TRUE(IsWindow(help));
    DestroyWindow(help);
}
