/*
 * Carries the transparency settings between the shared settings and three edit controls. Creation
 * makes the window and then fills the edits; OK and Apply read them back, store all three values
 * and notify. The conversion between text and numbers, including the nesting offset, is left to
 * the format and parse functions, so this code handles only controls and messages.
 */
#include "transparency/TransparencyDialog_win.h"

#include "base/WideText_win.h"
#include "resources/resource.h"
#include "transparency/TransparencySettingsEdits.h"

std::unique_ptr<TransparencyDialog> TransparencyDialog::create(HINSTANCE instance, SharedSettings& settings) {
    std::unique_ptr<TransparencyDialog> made(new TransparencyDialog(settings));
    // The window must exist before fill() can reach its controls.
    if (!made->createDialog(instance, IDD_TRANSPARENCY)) return nullptr;
    made->fill();
    return made;
}

// The edits are filled only here: later changes, such as a layout's, do not
// show in them.
void TransparencyDialog::fill() {
    const TransparencyEditTexts texts = formatTransparencyEdits(
        {settings->backgroundTolerance, settings->thinMask, settings->nestingDepth});
    SetDlgItemTextW(dialog, IDC_TOLERANCE, toWide(texts.tolerance).c_str());
    SetDlgItemTextW(dialog, IDC_THIN_MASK, toWide(texts.thinMask).c_str());
    SetDlgItemTextW(dialog, IDC_NESTING, toWide(texts.nesting).c_str());
}

void TransparencyDialog::apply() {
    const TransparencySettings stored =
        parseTransparencyEdits(controlText(GetDlgItem(dialog, IDC_TOLERANCE), kTransparencyTextCapacity),
                               controlText(GetDlgItem(dialog, IDC_THIN_MASK), kTransparencyTextCapacity),
                               controlText(GetDlgItem(dialog, IDC_NESTING), kTransparencyTextCapacity));
    settings->backgroundTolerance = stored.backgroundTolerance;
    settings->thinMask = stored.thinMask;
    settings->nestingDepth = stored.nestingDepth;
    // Sent after all three fields are stored, so a subscriber reading them finds no mix of old and
    // new.
    settings->notify(kTransparencyChanged, nullptr);
}

INT_PTR TransparencyDialog::handleMessage(HWND window, UINT msg, WPARAM wp, LPARAM) {
    // A nonzero result asks Windows to set the default keyboard focus.
    if (msg == WM_INITDIALOG) return 1;
    if (msg != WM_COMMAND) return 0;
    switch (LOWORD(wp)) {
    case IDOK:
        apply();
        ShowWindow(window, SW_HIDE);
        return 1;
    case IDCANCEL:
        // Typed text survives Cancel, because hiding keeps the controls and nothing refills them.
        ShowWindow(window, SW_HIDE);
        return 1;
    case IDC_TRANSPARENCY_APPLY:
        apply();
        return 1;
    }
    return 0;
}
