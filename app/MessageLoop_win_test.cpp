#include <gtest/gtest.h>

#include <memory>

#include "app/MessageLoop_win.h"
#include "base/SharedSettings_win.h"
#include "resources/resource.h"
#include "slideshow/SlideShowDialog_win.h"
#include "transparency/TransparencyDialog_win.h"

namespace {

// Both settings dialogs, as start-up makes them, with keys reaching them
// through the program's own message loop step.
class DialogKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.reset();
        slideShow = SlideShowDialog::create(GetModuleHandleW(nullptr), settings);
        transparency = TransparencyDialog::create(GetModuleHandleW(nullptr), settings);
        ASSERT_NE(slideShow, nullptr);
        ASSERT_NE(transparency, nullptr);
    }
    // Shows the dialog and puts the focus on one of its controls.
    static void focus(const SettingsDialog& dialog, int controlId) {
        dialog.show();
        SetForegroundWindow(dialog.window());
        SetFocus(GetDlgItem(dialog.window(), controlId));
    }
    // A key pressed and released in the focused control, and every message
    // it causes handled as the program's loop handles them.
    static void press(UINT key) {
        const HWND target = GetFocus();
        PostMessageW(target, WM_KEYDOWN, key, 1);
        PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) handleQueuedMessage(msg);
    }
    static int focusedId() { return GetDlgCtrlID(GetFocus()); }

    SharedSettings settings{kWin32SettingsPlatform};
    std::unique_ptr<SlideShowDialog> slideShow;
    std::unique_ptr<TransparencyDialog> transparency;
};

// The tab order is the template's: check box, period, frame count, check
// box, step, Apply; Apply is disabled until an edit, so Tab passes it by.
TEST_F(DialogKeysTest, TabMovesBetweenTheSlideShowFields) {
    struct Case {
        const char* name;
        int from, to;
    };
    const Case cases[] = {
        {"period to the frame count", IDC_SLIDE_PERIOD, IDC_DISSOLVE_FRAMES},
        {"dissolve check box to the step", IDC_DISSOLVE_CHECK, IDC_DISSOLVE_STEP},
        {"step past the disabled Apply round to the first field", IDC_DISSOLVE_STEP, IDC_SLIDE_SHOW_CHECK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        focus(*slideShow, c.from);
        ASSERT_EQ(focusedId(), c.from);
        press(VK_TAB);
        EXPECT_EQ(focusedId(), c.to);
    }
}

TEST_F(DialogKeysTest, EnterInAnEditPressesApplyInTheSlideShowDialog) {
    focus(*slideShow, IDC_SLIDE_PERIOD);
    SetDlgItemTextW(slideShow->window(), IDC_SLIDE_PERIOD, L"2.5");
    press(VK_RETURN);
    EXPECT_EQ(settings.slideSeconds, 2);
    EXPECT_EQ(settings.slideMilliseconds, 500);
    EXPECT_TRUE(IsWindowVisible(slideShow->window())) << "Apply keeps the dialog open";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(slideShow->window(), IDC_SLIDE_APPLY))) << "nothing left to apply";
}

TEST_F(DialogKeysTest, EnterInAnEditPressesOkInTheTransparencyDialog) {
    focus(*transparency, IDC_TOLERANCE);
    SetDlgItemTextW(transparency->window(), IDC_TOLERANCE, L"77");
    press(VK_RETURN);
    EXPECT_EQ(settings.backgroundTolerance, 77);
    EXPECT_FALSE(IsWindowVisible(transparency->window()));
}

TEST_F(DialogKeysTest, EscapeHidesEitherDialog) {
    struct Case {
        const char* name;
        const SettingsDialog* dialog;
        int field;
    };
    const Case cases[] = {
        {"slide show", slideShow.get(), IDC_SLIDE_PERIOD},
        {"transparency", transparency.get(), IDC_NESTING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        focus(*c.dialog, c.field);
        ASSERT_TRUE(IsWindowVisible(c.dialog->window()));
        press(VK_ESCAPE);
        EXPECT_FALSE(IsWindowVisible(c.dialog->window()));
    }
}

}  // namespace
