#include "base/SettingsDialog_win.h"

#include <vector>

#include "base/SystemError_win.h"
#include "base/WorkArea_win.h"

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
    centreInWorkArea(dialog, HWND_TOPMOST);
    return true;
}

INT_PTR CALLBACK SettingsDialog::dialogProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) SetWindowLongPtrA(window, GWLP_USERDATA, lp);
    auto* object = reinterpret_cast<SettingsDialog*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!object) return 0;  // not bound yet, or already let go
    if (msg == WM_INITDIALOG) object->dialog = window;  // the handlers may need it before creation returns
    return object->handleMessage(window, msg, wp, lp);
}

std::string controlText(HWND control, size_t capacity) {
    std::vector<char> text(capacity, '\0');
    const int length = GetWindowTextA(control, text.data(), static_cast<int>(capacity));
    return std::string(text.data(), length > 0 ? static_cast<size_t>(length) : 0);
}
