#include "app/WindowStack_win.h"

void restackOnTop(HWND window, bool activate) {
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | (activate ? 0 : SWP_NOACTIVATE);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, flags);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
}
