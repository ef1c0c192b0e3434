#include "base/SettingsDialog_win.h"

#include <algorithm>
#include <vector>

#include "base/SystemError_win.h"
#include "base/WideText_win.h"
#include "base/WorkArea_win.h"

namespace {

// The dialog windows whose objects are alive, for the message loop: a
// modeless dialog has no loop of its own to give it the dialog keyboard.
std::vector<HWND>& openDialogs() {
    static std::vector<HWND> dialogs;
    return dialogs;
}

}  // namespace

SettingsDialog::~SettingsDialog() {
    if (!dialog) return;
    std::vector<HWND>& open = openDialogs();
    open.erase(std::remove(open.begin(), open.end(), dialog), open.end());
    SetWindowLongPtrW(dialog, GWLP_USERDATA, 0);  // messages of the teardown go to the default answer
    DestroyWindow(dialog);
}

bool SettingsDialog::createDialog(HINSTANCE instance, int templateId) {
    dialog = CreateDialogParamW(instance, MAKEINTRESOURCEW(templateId), nullptr, dialogProc,
                                reinterpret_cast<LPARAM>(this));
    if (!dialog) {
        reportSystemError("CreateDialogParam");
        return false;
    }
    openDialogs().push_back(dialog);
    centreInWorkArea(dialog, HWND_TOPMOST);
    return true;
}

bool SettingsDialog::takeDialogMessage(MSG& msg) {
    for (HWND open : openDialogs()) {
        if (IsDialogMessageW(open, &msg)) return true;
    }
    return false;
}

INT_PTR CALLBACK SettingsDialog::dialogProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) SetWindowLongPtrW(window, GWLP_USERDATA, lp);
    auto* object = reinterpret_cast<SettingsDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!object) return 0;  // not bound yet, or already let go
    if (msg == WM_INITDIALOG) object->dialog = window;  // the handlers may need it before creation returns
    return object->handleMessage(window, msg, wp, lp);
}

std::string controlText(HWND control, size_t capacity) {
    std::vector<wchar_t> text(capacity, L'\0');
    const int length = GetWindowTextW(control, text.data(), static_cast<int>(capacity));
    return fromWide(std::wstring_view(text.data(), length > 0 ? static_cast<size_t>(length) : 0));
}
