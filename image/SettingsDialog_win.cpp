/*
 * Ties a modeless dialog window to a C++ object. createDialog passes the object along, dialogProc
 * stores it in the window's user data at WM_INITDIALOG and hands messages to handleMessage from
 * then on, and the destructor cuts the tie before destroying the window.
 */
#include "image/SettingsDialog_win.h"

#include <vector>

#include "image/SystemError_win.h"

SettingsDialog::~SettingsDialog() {
    if (!dialog) return;
    SetWindowLongPtrA(dialog, GWLP_USERDATA, 0);  // messages of the teardown go to the default answer
    DestroyWindow(dialog);
}

bool SettingsDialog::createDialog(HINSTANCE instance, int templateId) {
    dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(templateId), nullptr, dialogProc,
                                reinterpret_cast<LPARAM>(this));
    if (!dialog) {
        reportSystemError("CreateDialogParam");
        return false;
    }
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT box{};
    GetWindowRect(dialog, &box);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    const int x = (area.right - width) / 2;
    const int y = (area.bottom - height) / 2;
    // A dialog 900 high on a work area ending at 800 would get y = -50; starting at 0 keeps its
    // title bar in reach.
    SetWindowPos(dialog, HWND_TOPMOST, x, y < 0 ? 0 : y, width, height, SWP_NOACTIVATE);
    return true;
}

INT_PTR CALLBACK SettingsDialog::dialogProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) SetWindowLongPtrA(window, GWLP_USERDATA, lp);
    auto* object = reinterpret_cast<SettingsDialog*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!object) return 0;  // not bound yet, or already let go
    if (msg == WM_INITDIALOG) object->dialog = window;  // the handlers may need it before creation returns
    return object->handleMessage(window, msg, wp, lp);
}

// The capacity includes the closing zero: 10 yields at most 9 characters, and longer text is cut.
// An empty or unreadable control gives an empty string.
std::string controlText(HWND control, size_t capacity) {
    std::vector<char> text(capacity, '\0');
    const int length = GetWindowTextA(control, text.data(), static_cast<int>(capacity));
    return std::string(text.data(), length > 0 ? static_cast<size_t>(length) : 0);
}
