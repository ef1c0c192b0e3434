#include "view/HelpWindow_win.h"

#include <vector>

#include "base/WorkArea_win.h"
#include "resources/resource.h"

namespace {

void fitEditToClient(HWND dialog) {
    RECT client;
    GetClientRect(dialog, &client);
    MoveWindow(GetDlgItem(dialog, IDC_HELP_TEXT), 8, 8, client.right - 16, client.bottom - 16, TRUE);
}

INT_PTR CALLBACK helpProcedure(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        fitEditToClient(dialog);
        return TRUE;
    case WM_SIZE:
        fitEditToClient(dialog);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
            ShowWindow(dialog, SW_HIDE);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

void setHelpText(HINSTANCE instance, HWND dialog) {
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(IDT_HELP_TEXT), "TXT");
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes) return;
    std::vector<char> text(bytes, bytes + SizeofResource(instance, found));
    text.push_back('\0');
    SetDlgItemTextA(dialog, IDC_HELP_TEXT, text.data());
}

}  // namespace

HWND createHelpWindow(HINSTANCE instance) {
    HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_HELP), nullptr, helpProcedure, 0);
    if (!dialog) return nullptr;
    centreInWorkArea(dialog);
    setHelpText(instance, dialog);
    return dialog;
}
