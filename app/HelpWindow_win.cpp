/*
 * Creates the help dialog as a modeless window, centres it and fills its edit control from a text
 * resource. Resizing refits the edit control to the client area. OK and Cancel only hide the
 * dialog, so the handle returned by createHelpWindow remains valid for showing it again.
 */
#include "app/HelpWindow_win.h"

#include <vector>

#include "resources/resource.h"

namespace {

void fitEditToClient(HWND dialog) {
    RECT client;
    GetClientRect(dialog, &client);
    // Leaves 8 pixels on every side: a client area 400 wide gives an edit control 384 wide.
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
    // A resource is counted bytes and need not end in NUL, which SetDlgItemTextA relies on.
    text.push_back('\0');
    SetDlgItemTextA(dialog, IDC_HELP_TEXT, text.data());
}

}  // namespace

HWND createHelpWindow(HINSTANCE instance) {
    HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_HELP), nullptr, helpProcedure, 0);
    if (!dialog) return nullptr;
    RECT workArea;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    RECT window;
    GetWindowRect(dialog, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int x = (workArea.right - width) / 2;
    int y = (workArea.bottom - height) / 2;
    // A dialog taller than the work area would otherwise start above the screen, with its title
    // bar out of reach.
    if (y < 0) y = 0;
    MoveWindow(dialog, x, y, width, height, FALSE);
    setHelpText(instance, dialog);
    return dialog;
}
