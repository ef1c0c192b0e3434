/*
 * Drives a real dialog window with the messages a user's actions would cause and checks three
 * things: the stored settings, the text shown, and the broadcasts a second subscriber receives.
 * That subscriber is a recorder standing in for the icon bar. Messages go out with SendMessageW,
 * which returns once the dialog has handled them, so the expectations can follow directly. The
 * cases of a table share one dialog, so the recorder is cleared at the start of each.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/SharedSettings_win.h"
#include "base/WideText_win.h"
#include "resources/resource.h"
#include "slideshow/SlideShowDialog_win.h"
#include "testsupport/MessageRecorder_win.h"
#include "testsupport/WinTestSupport_win.h"

namespace {

class SlideShowDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first because create() fills the controls from the settings.
        settings.reset();
        dialog = SlideShowDialog::create(GetModuleHandleW(nullptr), settings);
        ASSERT_NE(dialog, nullptr);
        settings.subscribe(bar.window(), 1);  // the icon bar joins after the dialog
    }
    std::string text(int id) const { return windowText(GetDlgItem(dialog->window(), id)); }
    bool isApplyEnabled() const { return IsWindowEnabled(GetDlgItem(dialog->window(), IDC_SLIDE_APPLY)) != 0; }
    // Packs the id and the notification code into wParam the way a control does, for handleMessage
    // to split again.
    void command(int id, int code) const {
        SendMessageW(dialog->window(), WM_COMMAND, MAKEWPARAM(id, code),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog->window(), id)));
    }
    HWND hotSpot(int placeholderId) const {
        // The bar lies inside its placeholder's rectangle.
        RECT box;
        GetWindowRect(GetDlgItem(dialog->window(), placeholderId), &box);
        // Both bars have the same class and title, so only their position tells them apart.
        // Passing the last child found continues the search after it.
        for (HWND child = FindWindowExW(dialog->window(), nullptr, kHotSpotClass, nullptr); child;
             child = FindWindowExW(dialog->window(), child, kHotSpotClass, nullptr)) {
            RECT spot;
            GetWindowRect(child, &spot);
            // A bar counts its right edge in and so ends one pixel beyond the placeholder, hence +
            // 1.
            if (spot.left >= box.left && spot.right <= box.right + 1) return child;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order: the dialog goes first, while the settings it points
    // to still exist.
    SharedSettings settings{kWin32SettingsPlatform};
    MessageRecorder bar{kSettingsChangedMessage};
    std::unique_ptr<SlideShowDialog> dialog;
};

TEST_F(SlideShowDialogTest, StartsWithTheDefaultsHiddenAndApplyDisabled) {
    EXPECT_FALSE(IsWindowVisible(dialog->window()));
    EXPECT_EQ(text(IDC_SLIDE_PERIOD), "3.000 s.");
    EXPECT_EQ(text(IDC_DISSOLVE_STEP), "0.010 s.");
    // The stored exponent is 6, which is item 3 of the list.
    EXPECT_EQ(text(IDC_DISSOLVE_FRAMES), "64 frames");
    EXPECT_EQ(IsDlgButtonChecked(dialog->window(), IDC_SLIDE_SHOW_CHECK), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog->window(), IDC_DISSOLVE_CHECK), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_FALSE(isApplyEnabled());
    EXPECT_EQ(GetWindowLongPtrW(dialog->window(), GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
}

// Typing only enables Apply; Apply stores the floored values, broadcasts code
// 1 to every subscriber and shows what was stored.
TEST_F(SlideShowDialogTest, ApplyStoresTheEditsAndShowsThemAsStored) {
    struct Case {
        const char* name;
        const char* period;
        const char* step;
        int32_t seconds, milliseconds, stepSeconds, stepMilliseconds;
        const char* shownPeriod;
        const char* shownStep;
    };
    // "2.5" is 2500 ms, split into 2 s and 500 ms. "0.004 s." is 4 ms, raised to the 10 ms floor;
    // "junk" has no number, counts as 0 and is raised to 1 ms.
    const Case cases[] = {
        {"fractions", "2.5", "0.25", 2, 500, 0, 250, "2.500 s.", "0.250 s."},
        {"zero is floored", "0", "0", 0, 10, 0, 1, "0.010 s.", "0.001 s."},
        {"below the floor", "0.004 s.", "junk", 0, 10, 0, 1, "0.010 s.", "0.001 s."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar.received.clear();
        // Taken as one total before typing, to show below that typing alone stores nothing.
        const int32_t storedBefore = settings.slideSeconds * 1000 + settings.slideMilliseconds;
        setWindowText(GetDlgItem(dialog->window(), IDC_SLIDE_PERIOD), c.period);
        setWindowText(GetDlgItem(dialog->window(), IDC_DISSOLVE_STEP), c.step);
        EXPECT_TRUE(isApplyEnabled());
        EXPECT_EQ(settings.slideSeconds * 1000 + settings.slideMilliseconds, storedBefore);
        EXPECT_TRUE(bar.received.empty());
        command(IDC_SLIDE_APPLY, BN_CLICKED);
        EXPECT_EQ(settings.slideSeconds, c.seconds);
        EXPECT_EQ(settings.slideMilliseconds, c.milliseconds);
        EXPECT_EQ(settings.dissolveStepSeconds, c.stepSeconds);
        EXPECT_EQ(settings.dissolveStepMilliseconds, c.stepMilliseconds);
        ASSERT_EQ(bar.received.size(), 1u);
        // The wParam is the id the recorder subscribed with in SetUp.
        EXPECT_EQ(bar.received[0].wp, 1u);
        EXPECT_EQ(bar.received[0].lp, kSlideShowChanged);
        // These texts come from the dialog's own copy of the broadcast, which also disables Apply
        // again.
        EXPECT_EQ(text(IDC_SLIDE_PERIOD), c.shownPeriod);
        EXPECT_EQ(text(IDC_DISSOLVE_STEP), c.shownStep);
        EXPECT_FALSE(isApplyEnabled());
    }
}

TEST_F(SlideShowDialogTest, ChoosingAFrameCountWaitsForApply) {
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is sent by hand.
    SendDlgItemMessageW(dialog->window(), IDC_DISSOLVE_FRAMES, CB_SETCURSEL, 0, 0);
    command(IDC_DISSOLVE_FRAMES, CBN_SELCHANGE);
    EXPECT_TRUE(isApplyEnabled());
    EXPECT_EQ(settings.dissolveFramesLog2, 6);
    command(IDC_SLIDE_APPLY, BN_CLICKED);
    // Item 0 stands for exponent 3, and 2^3 is 8 frames.
    EXPECT_EQ(settings.dissolveFramesLog2, 3);
    EXPECT_EQ(text(IDC_DISSOLVE_FRAMES), "8 frames");
}

// A check box applies everything at once, typed text included.
TEST_F(SlideShowDialogTest, TickingABoxAppliesEverything) {
    struct Case {
        const char* name;
        int box;
        int32_t SharedSettings::*field;
    };
    const Case cases[] = {{"slide show", IDC_SLIDE_SHOW_CHECK, &SharedSettings::slideShowOn},
                          {"dissolve", IDC_DISSOLVE_CHECK, &SharedSettings::dissolveOn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the stored values are reset; no broadcast is sent, so the controls keep what the
        // previous case left. The recorder is expected to be still subscribed afterwards.
        settings.reset();
        bar.received.clear();
        // The edit is never applied by itself: finding 500 ms stored proves that the box's click
        // took the text along.
        SetDlgItemTextW(dialog->window(), IDC_SLIDE_PERIOD, L"0.5");
        // This only sets the mark; the click that makes the dialog read it is sent separately.
        CheckDlgButton(dialog->window(), c.box, BST_CHECKED);
        command(c.box, BN_CLICKED);
        EXPECT_EQ(settings.*c.field, 1);
        EXPECT_EQ(settings.slideMilliseconds, 500);
        ASSERT_EQ(bar.received.size(), 1u);
        EXPECT_EQ(bar.received[0].lp, kSlideShowChanged);
        CheckDlgButton(dialog->window(), c.box, BST_UNCHECKED);
        command(c.box, BN_CLICKED);
        EXPECT_EQ(settings.*c.field, 0);
    }
}

// Another part's change (the manager starting the show) shows in the dialog.
TEST_F(SlideShowDialogTest, AChangeBroadcastRefreshesTheControls) {
    // Writing the fields directly changes nothing on screen until notify() is called. The
    // recorder's window is named as the sender, so the dialog is the one to be told.
    settings.slideShowOn = 1;
    settings.slideSeconds = 7;
    settings.notify(kSlideShowChanged, bar.window());
    EXPECT_EQ(IsDlgButtonChecked(dialog->window(), IDC_SLIDE_SHOW_CHECK), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(text(IDC_SLIDE_PERIOD), "7.000 s.");
}

TEST_F(SlideShowDialogTest, TheCloseBoxOnlyHides) {
    dialog->show();
    EXPECT_TRUE(IsWindowVisible(dialog->window()));
    // WM_CLOSE is handled as IDCANCEL, which hides the window without destroying it, so it can be
    // shown again.
    SendMessageW(dialog->window(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(dialog->window()));
    EXPECT_TRUE(IsWindow(dialog->window()));
}

// Each bar sends its code once per visit to every subscriber but the
// dialog; the pointer over the dialog's own surface re-arms both.
TEST_F(SlideShowDialogTest, AHotSpotFiresOncePerVisit) {
    struct Case {
        const char* name;
        int placeholder;
        LPARAM code;
    };
    const Case cases[] = {{"right bar", IDC_HOT_SPOT_RIGHT, kShowNextImage},
                          {"left bar", IDC_HOT_SPOT_LEFT, kShowPreviousImage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND spot = hotSpot(c.placeholder);
        ASSERT_NE(spot, nullptr);
        EXPECT_EQ(toWide(windowText(spot)), kHotSpotTitle);
        bar.received.clear();
        // The first message triggers and disarms the bar; the other two find it disarmed and send
        // nothing.
        for (int move = 0; move < 3; ++move) {
            SendMessageW(spot, WM_SETCURSOR, reinterpret_cast<WPARAM>(spot), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        }
        ASSERT_EQ(bar.received.size(), 1u);
        EXPECT_EQ(bar.received[0].wp, 1u);
        EXPECT_EQ(bar.received[0].lp, c.code);
        // The position does not matter: handleMessage arms both bars without reading it.
        SendMessageW(dialog->window(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        SendMessageW(spot, WM_SETCURSOR, reinterpret_cast<WPARAM>(spot), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // The recorder was not cleared in between, so one trigger before the re-arming and one
        // after make two.
        EXPECT_EQ(bar.received.size(), 2u);
    }
}

// The bar is the middle third of its placeholder's height.
TEST_F(SlideShowDialogTest, TheBarsSitInTheMiddleOfTheirPlaceholders) {
    for (int placeholder : {IDC_HOT_SPOT_RIGHT, IDC_HOT_SPOT_LEFT}) {
        SCOPED_TRACE(placeholder);
        const HWND spot = hotSpot(placeholder);
        ASSERT_NE(spot, nullptr);
        const RECT box = windowRect(GetDlgItem(dialog->window(), placeholder));
        const RECT spotBox = windowRect(spot);
        // Same whole-number division as in makeHotSpot. A placeholder from 20 to 110 gives third
        // 30, so the bar's top is 50 and its bottom 81, one past the last row it covers.
        const int third = (box.bottom - box.top) / 3;
        EXPECT_EQ(spotBox.top, box.top + third);
        EXPECT_EQ(spotBox.bottom, box.bottom - third + 1);
        EXPECT_EQ(spotBox.left, box.left);
    }
}

}  // namespace

// Laid out in dialog units, the dialog grows with the DPI from its size
// measured at 96 DPI under Wine (run again at 144 and 192 DPI by
// scripts/wine-dpi-tests.sh).
TEST_F(SlideShowDialogTest, AtEveryDpiTheDialogGrowsWithIt) {
    // In proportion, 222 by 138 at 96 DPI becomes 333 by 207 at 144 DPI and 444 by 276 at 192 DPI.
    EXPECT_TRUE(isDialogSizeAtDpi(dialog->window(), {222, 138}, screenDpi()));
}
