/*
 * Creates the help dialog from its template, centres it and fills its edit control from a text
 * resource. The dialog procedure fits the edit control to the client area at creation and on each
 * resize, and turns closing into hiding, so one window can be shown again with its text intact.
 * Destroying it is left to the caller.
 */
#include "view/HelpWindow_win.h"

#include <vector>

#include "base/WideText_win.h"
#include "base/WorkArea_win.h"
#include "resources/resource.h"

namespace {

void fitEditToClient(HWND dialog) {
    RECT client;
    GetClientRect(dialog, &client);
    // An 8-pixel margin on each side takes 16 off both dimensions: a client width of 500 leaves
    // 484.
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
        // The dialog manager also sends IDCANCEL for Escape and for the title bar's close button,
        // so those hide the window too.
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
            ShowWindow(dialog, SW_HIDE);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

void setHelpText(HINSTANCE instance, HWND dialog) {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(IDT_HELP_TEXT), L"TXT");
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    // Without the resource the edit control keeps what it had, and the window is still returned.
    // Resource memory stays with the module, so nothing is freed.
    if (!bytes) return;
    // The help text is UTF-8, like every text of ours.
    SetDlgItemTextW(dialog, IDC_HELP_TEXT, toWide(std::string_view(bytes, SizeofResource(instance, found))).c_str());
}

}  // namespace

HWND createHelpWindow(HINSTANCE instance) {
    HWND dialog = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_HELP), nullptr, helpProcedure, 0);
    if (!dialog) return nullptr;
    centreInWorkArea(dialog);
    setHelpText(instance, dialog);
    return dialog;
}
