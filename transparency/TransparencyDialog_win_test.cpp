/*
 * Drives a real dialog window through its controls and checks the shared settings, the window's
 * visibility and the messages a subscriber receives. The fixture subscribes a recorder before it
 * creates the dialog, and its helpers type into the edits and press buttons as a user would. Each
 * test gets a new dialog filled from default settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/SharedSettings_win.h"
#include "resources/resource.h"
#include "testsupport/MessageRecorder_win.h"
#include "testsupport/WinTestSupport_win.h"
#include "transparency/TransparencyDialog_win.h"

namespace {

class TransparencyDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The defaults must be in place before create(), which copies them into the edits once.
        settings.reset();
        settings.subscribe(bar.window(), 1);
        dialog = TransparencyDialog::create(GetModuleHandleW(nullptr), settings);
        // A fatal failure here keeps the test body from running, so the tests can use the dialog
        // without checking it.
        ASSERT_NE(dialog, nullptr);
    }
    std::string text(int id) const { return windowText(GetDlgItem(dialog->window(), id)); }
    void type(const char* tolerance, const char* thinMask, const char* nesting) const {
        setWindowText(GetDlgItem(dialog->window(), IDC_TOLERANCE), tolerance);
        setWindowText(GetDlgItem(dialog->window(), IDC_THIN_MASK), thinMask);
        setWindowText(GetDlgItem(dialog->window(), IDC_NESTING), nesting);
    }
    void press(int id) const {
        // SendMessageW returns only after the dialog has handled the command, so results can be
        // checked at once.
        SendMessageW(dialog->window(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog->window(), id)));
    }

    // Members are destroyed in reverse order, so the dialog goes before the settings it points to.
    SharedSettings settings{kWin32SettingsPlatform};
    MessageRecorder bar{kSettingsChangedMessage};
    std::unique_ptr<TransparencyDialog> dialog;
};

TEST_F(TransparencyDialogTest, StartsHiddenShowingTheDefaults) {
    EXPECT_FALSE(IsWindowVisible(dialog->window()));
    EXPECT_EQ(text(IDC_TOLERANCE), "15");
    EXPECT_EQ(text(IDC_THIN_MASK), "1");
    // The default depth of 2 shows as 1.
    EXPECT_EQ(text(IDC_NESTING), "1");
    EXPECT_EQ(GetWindowLongPtrW(dialog->window(), GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
}

// OK and Apply store as typed and broadcast code 0; OK and Cancel hide;
// Cancel stores nothing.
TEST_F(TransparencyDialogTest, TheButtonsStoreHideAndBroadcastAsTheySay) {
    struct Case {
        const char* name;
        int button;
        bool stores;
        bool staysVisible;
    };
    const Case cases[] = {
        {"OK", IDOK, true, false},
        {"Apply", IDC_TRANSPARENCY_APPLY, true, true},
        {"Cancel", IDCANCEL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog is shared by the cases, so settings and recorded messages are cleared to keep
        // one case from affecting the next.
        settings.reset();
        bar.received.clear();
        // Each case must start visible, or Apply leaving the window open could not be told from a
        // hidden one.
        dialog->show();
        type("40", "", "-1");
        press(c.button);
        EXPECT_EQ(IsWindowVisible(dialog->window()) != 0, c.staysVisible);
        EXPECT_EQ(settings.backgroundTolerance, c.stores ? 40 : 15);
        EXPECT_EQ(settings.thinMask, c.stores ? 0 : 1);
        // The typed -1 is stored as depth 0; Cancel leaves the default 2.
        EXPECT_EQ(settings.nestingDepth, c.stores ? 0 : 2);
        ASSERT_EQ(bar.received.size(), c.stores ? 1u : 0u);
        if (c.stores) {
            EXPECT_EQ(bar.received[0].wp, 1u);
            EXPECT_EQ(bar.received[0].lp, kTransparencyChanged);
        }
        EXPECT_EQ(text(IDC_TOLERANCE), "40");  // the edits keep what was typed
    }
}

}  // namespace

// Laid out in dialog units, the dialog grows with the DPI from its size
// measured at 96 DPI under Wine (run again at 144 and 192 DPI by
// scripts/wine-dpi-tests.sh).
TEST_F(TransparencyDialogTest, AtEveryDpiTheDialogGrowsWithIt) {
    EXPECT_TRUE(isDialogSizeAtDpi(dialog->window(), {301, 172}, screenDpi()));
}
