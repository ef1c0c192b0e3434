#include "app/WindowStack_win.h"

#include <vector>

namespace {

// This program's visible floating windows above the window, the lowest first.
std::vector<HWND> ownFloatingWindowsAbove(HWND window) {
    std::vector<HWND> floating;
    const DWORD ownProcess = GetCurrentProcessId();
    for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        DWORD process = 0;
        GetWindowThreadProcessId(above, &process);
        const bool isFloating = (GetWindowLongPtrA(above, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        if (process == ownProcess && isFloating && IsWindowVisible(above)) floating.push_back(above);
    }
    return floating;
}

}  // namespace

void restackOnTop(HWND window, bool activate) {
    const std::vector<HWND> floating = ownFloatingWindowsAbove(window);
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | (activate ? 0 : SWP_NOACTIVATE);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, flags);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    for (HWND above : floating) {
        SetWindowPos(above, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
        SetWindowPos(above, HWND_TOPMOST, 0, 0, 0, 0, keep);
    }
}
