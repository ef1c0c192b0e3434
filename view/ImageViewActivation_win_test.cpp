#include <gtest/gtest.h>

#include <memory>

#include "base/SharedSettings_win.h"
#include "testsupport/ProgramResourcesTesting_win.h"
#include "testsupport/WinTestSupport_win.h"
#include "view/ImageView_win.h"

// A click on an image activates it: the window answers WM_MOUSEACTIVATE with
// what the system's default would answer for it, whatever the click.
TEST(ImageViewActivation, AClickActivatesTheWindowAsTheDefaultAnswerWould) {
    SharedSettings settings(kWin32SettingsPlatform);
    settings.reset();
    const std::unique_ptr<ImageView> view = ImageView::create(nullptr, programResources(), settings, "", SW_SHOW);
    ASSERT_NE(view, nullptr);
    const HWND window = view->window();
    struct Case {
        const char* name;
        UINT button;
    };
    const Case cases[] = {{"left button", WM_LBUTTONDOWN}, {"right button", WM_RBUTTONDOWN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LPARAM hit = MAKELPARAM(HTCLIENT, c.button);
        const LRESULT wanted = DefWindowProcW(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window), hit);
        ASSERT_EQ(wanted, MA_ACTIVATE);
        EXPECT_EQ(SendMessageW(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window), hit), wanted);
    }
}
