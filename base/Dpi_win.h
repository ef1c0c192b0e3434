#pragma once
#include <windows.h>

// The DPI the window is shown at: that of its monitor where the system
// knows it per window (GetDpiForWindow, Windows 10 1607 and later), the
// screen's otherwise.
int readWindowDpi(HWND window);
