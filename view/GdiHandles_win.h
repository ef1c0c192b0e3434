#pragma once
#include <windows.h>

// A window's device context from GetDC, released on every path.
class WindowDC {
public:
    explicit WindowDC(HWND target) : window(target), dc(GetDC(target)) {}
    ~WindowDC() {
        if (dc) ReleaseDC(window, dc);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc; }

private:
    HWND window;
    HDC dc;
};
