/*
 * Records this process's visible topmost windows first, then passes each given window through the
 * topmost band and lifts the recorded ones back above them.
 */
#include "app/WindowStack_win.h"

#include <algorithm>

namespace {

// The floating windows always lie together at the top of the window list.
std::vector<HWND> ownFloatingWindowsLowestFirst() {
    std::vector<HWND> floating;
    const DWORD ownProcess = GetCurrentProcessId();
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) break;
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == ownProcess && IsWindowVisible(window)) floating.push_back(window);
    }
    // The walk met them top first. For A above B the list becomes B, A, so raising A last puts it
    // back on top.
    std::reverse(floating.begin(), floating.end());
    return floating;
}

}  // namespace

void restackOnTop(const std::vector<HWND>& windows, bool activate) {
    const std::vector<HWND> floating = ownFloatingWindowsLowestFirst();
    // With `activate` each window is activated in turn, so the last one ends up holding the
    // activation.
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | (activate ? 0 : SWP_NOACTIVATE);
    for (HWND window : windows) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, flags);
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    }
    // Never activates, so the activation stays where the loop above left it.
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    for (HWND window : floating) {
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, keep);
    }
}
