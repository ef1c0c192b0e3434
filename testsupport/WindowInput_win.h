#pragma once
// Mouse messages and dropped files sent to a window the way the system sends
// them, and what a test reads back from a window's shape; for the tests of
// any window, whoever owns it.
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/WideText_win.h"
#include "testsupport/WinTestSupport_win.h"

// The constant alpha the system holds for a layered window; -1 when the
// window is not layered or holds none.
inline int layeredAlpha(HWND window) {
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) ||
        !GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) || !(flags & LWA_ALPHA)) {
        return -1;
    }
    return alpha;
}

// Whether the mouse goes through the window to what lies below.
inline bool isClickThroughWindow(HWND window) {
    const LONG_PTR both = WS_EX_LAYERED | WS_EX_TRANSPARENT;
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & both) == both;
}

// Raises the window above every other and activates it, as a click would.
inline void bringToTop(HWND window) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window);
    pumpMessages();
}

inline POINT screenPoint(HWND window, int clientX, int clientY) {
    POINT p{clientX, clientY};
    ClientToScreen(window, &p);
    return p;
}

// Sends a mouse message for the pointer at `screen`, its position in
// client coordinates of the window as it is at this moment, as the system
// puts it in lParam.
inline void sendMouse(HWND window, UINT msg, POINT screen, WPARAM keys = 0) {
    POINT client = screen;
    ScreenToClient(window, &client);
    SendMessageW(window, msg, keys, MAKELPARAM(client.x, client.y));
}

inline void click(HWND window, POINT screen, WPARAM keys = 0) {
    sendMouse(window, WM_LBUTTONDOWN, screen, keys | MK_LBUTTON);
    sendMouse(window, WM_LBUTTONUP, screen, keys);
}

// Presses at `from`, moves to `to` one pixel at a time along the longer
// axis, and releases there.
inline void drag(HWND window, POINT from, POINT to, WPARAM keys = 0) {
    sendMouse(window, WM_LBUTTONDOWN, from, keys | MK_LBUTTON);
    const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    for (int i = 1; i <= steps; ++i) {
        const POINT at{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        sendMouse(window, WM_MOUSEMOVE, at, keys | MK_LBUTTON);
    }
    sendMouse(window, WM_LBUTTONUP, to, keys);
}

// The HDROP the shell hands over for files dropped at a client point: the
// UTF-8 paths in UTF-16, as the shell lists them.
inline HDROP makeDrop(const std::vector<std::string>& paths, POINT client) {
    std::vector<std::wstring> widePaths;
    size_t listUnits = 1;
    for (const std::string& p : paths) {
        widePaths.push_back(toWide(p));
        listUnits += widePaths.back().size() + 1;
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + listUnits * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->pt = client;
    header->fNC = FALSE;
    header->fWide = TRUE;
    auto* list = reinterpret_cast<wchar_t*>(header + 1);
    for (const std::wstring& p : widePaths) {
        std::memcpy(list, p.c_str(), (p.size() + 1) * sizeof(wchar_t));
        list += p.size() + 1;
    }
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

inline bool hasWindowRegion(HWND window) {
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(window, probe);
    DeleteObject(probe);
    return kind != ERROR;
}

inline int rectWidth(const RECT& r) { return r.right - r.left; }
inline int rectHeight(const RECT& r) { return r.bottom - r.top; }
