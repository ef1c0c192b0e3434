/*
 * Ties the slide show controls to the shared settings in both directions. apply() parses the
 * controls into the settings and broadcasts the change; the broadcast comes back to this dialog as
 * kSettingsChangedMessage, and fill() then shows what was really stored. The two hot spots take
 * another path: their private messages become requests for the next or previous image, and the
 * settings stay as they are.
 */
#include "slideshow/SlideShowDialog_win.h"

#include "base/WideText_win.h"
#include "resources/resource.h"
#include "slideshow/SlideShowEdits.h"

std::unique_ptr<SlideShowDialog> SlideShowDialog::create(HINSTANCE instance, SharedSettings& settings) {
    std::unique_ptr<SlideShowDialog> made(new SlideShowDialog(settings));
    if (!made->createDialog(instance, IDD_SLIDE_SHOW)) return nullptr;
    made->forwardSpot = made->makeHotSpot(IDC_HOT_SPOT_RIGHT, kHotSpotForwardMessage);
    made->backwardSpot = made->makeHotSpot(IDC_HOT_SPOT_LEFT, kHotSpotBackwardMessage);
    if (!made->forwardSpot || !made->backwardSpot) return nullptr;
    // The items go in before fill(), which selects one by position. Their order matters too, since
    // framesLog2FromItem turns the position into the exponent.
    for (const char* item : kFrameItems) {
        SendDlgItemMessageW(made->dialog, IDC_DISSOLVE_FRAMES, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(toWide(item).c_str()));
    }
    made->fill();
    settings.subscribe(made->dialog, kSlideShowDialogSubscriberId);
    return made;
}

// The bar takes the middle third of the invisible placeholder's height.
std::unique_ptr<HotSpot> SlideShowDialog::makeHotSpot(int placeholderId, UINT message) const {
    RECT box;
    GetWindowRect(GetDlgItem(dialog, placeholderId), &box);
    POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    // With a placeholder 90 high, third is 30 and the bar runs from 30 to 60 below its top.
    // HotSpot::create counts both ends, so it is 31 high.
    const int third = (corners[1].y - corners[0].y) / 3;
    const RECT area{corners[0].x, corners[0].y + third, corners[1].x, corners[1].y - third};
    return HotSpot::create(dialog, area, message);
}

void SlideShowDialog::fill() {
    SetDlgItemTextW(dialog, IDC_SLIDE_PERIOD,
                    toWide(formatDuration(settings->slideSeconds, settings->slideMilliseconds)).c_str());
    SetDlgItemTextW(dialog, IDC_DISSOLVE_STEP,
                    toWide(formatDuration(settings->dissolveStepSeconds, settings->dissolveStepMilliseconds)).c_str());
    // Setting a check mark from code sends no BN_CLICKED, so fill() does not lead back into
    // apply().
    CheckDlgButton(dialog, IDC_SLIDE_SHOW_CHECK, settings->slideShowOn ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_DISSOLVE_CHECK, settings->dissolveOn ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessageW(dialog, IDC_DISSOLVE_FRAMES, CB_SETCURSEL,
                        static_cast<WPARAM>(itemFromFramesLog2(settings->dissolveFramesLog2)), 0);
    EnableWindow(GetDlgItem(dialog, IDC_SLIDE_APPLY), FALSE);  // after the texts, whose change enabled it
}

void SlideShowDialog::apply() {
    const Duration period =
        parseDuration(controlText(GetDlgItem(dialog, IDC_SLIDE_PERIOD), kDurationTextCapacity), kMinSlidePeriodMs);
    // Text below the floor is raised to it: "0" is stored as 1 ms and comes back as "0.001 s.".
    const Duration step = parseDuration(controlText(GetDlgItem(dialog, IDC_DISSOLVE_STEP), kDurationTextCapacity),
                                        kMinDissolveStepMs);
    settings->slideSeconds = period.seconds;
    settings->slideMilliseconds = period.milliseconds;
    settings->dissolveStepSeconds = step.seconds;
    settings->dissolveStepMilliseconds = step.milliseconds;
    settings->slideShowOn = IsDlgButtonChecked(dialog, IDC_SLIDE_SHOW_CHECK) == BST_CHECKED ? 1 : 0;
    settings->dissolveOn = IsDlgButtonChecked(dialog, IDC_DISSOLVE_CHECK) == BST_CHECKED ? 1 : 0;
    // With nothing selected CB_GETCURSEL gives -1, which is stored as 2; fill() turns 2 back into
    // -1 and leaves the list unselected.
    settings->dissolveFramesLog2 = framesLog2FromItem(
        static_cast<int>(SendDlgItemMessageW(dialog, IDC_DISSOLVE_FRAMES, CB_GETCURSEL, 0, 0)));
    // A null window leaves nobody out, so this dialog is told as well and refreshes itself.
    settings->notify(kSlideShowChanged, nullptr);
}

INT_PTR SlideShowDialog::handleMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG:
        return 1;
    case WM_COMMAND:
        return onCommand(LOWORD(wp), HIWORD(wp));
    case WM_CLOSE:
        return onCommand(IDCANCEL, BN_CLICKED);
    case WM_MOUSEMOVE:  // only over the dialog's bare surface: the bars are re-armed
        // The dialog window exists before its bars do, so a message may arrive while these are
        // still null.
        if (forwardSpot) forwardSpot->arm();
        if (backwardSpot) backwardSpot->arm();
        return 0;
    case kHotSpotForwardMessage:
        // Passing the dialog's own window leaves it out of the broadcast.
        settings->notify(kShowNextImage, window);
        return 1;
    case kHotSpotBackwardMessage:
        settings->notify(kShowPreviousImage, window);
        return 1;
    case kSettingsChangedMessage:
        if (wp == static_cast<WPARAM>(kSlideShowDialogSubscriberId) && lp == kSlideShowChanged) fill();
        return 1;
    }
    return 0;
}

// The check boxes apply at once; typing or choosing only enables Apply
// (the default button, so Enter presses it). Escape and the close box hide
// the dialog.
INT_PTR SlideShowDialog::onCommand(int id, int code) {
    switch (id) {
    // Text typed but not applied stays in the edits while the dialog is hidden, because nothing
    // refills them here.
    case IDCANCEL:
        ShowWindow(dialog, SW_HIDE);
        return 1;
    case IDC_SLIDE_SHOW_CHECK:
    case IDC_DISSOLVE_CHECK:
    case IDC_SLIDE_APPLY:
        if (code != BN_CLICKED) return 0;
        apply();
        return 1;
    case IDC_SLIDE_PERIOD:
    case IDC_DISSOLVE_STEP:
        if (code == EN_CHANGE) EnableWindow(GetDlgItem(dialog, IDC_SLIDE_APPLY), TRUE);
        return 0;
    case IDC_DISSOLVE_FRAMES:
        if (code == CBN_SELCHANGE) EnableWindow(GetDlgItem(dialog, IDC_SLIDE_APPLY), TRUE);
        return 0;
    }
    return 0;
}
