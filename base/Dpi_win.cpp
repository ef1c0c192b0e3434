#include "base/Dpi_win.h"

#include <cstring>

#include "base/Dpi.h"

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Looked up once at run time: older systems and some import libraries do
// not have the function.
GetDpiForWindowFunction getDpiForWindow() {
    static const GetDpiForWindowFunction function = [] {
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        FARPROC address = user32 ? GetProcAddress(user32, "GetDpiForWindow") : nullptr;
        GetDpiForWindowFunction typed = nullptr;
        static_assert(sizeof address == sizeof typed, "function pointers of one size");
        // Copied rather than cast: a cast between function types draws a warning.
        std::memcpy(&typed, &address, sizeof typed);
        return typed;
    }();
    return function;
}

}  // namespace

int readWindowDpi(HWND window) {
    if (const GetDpiForWindowFunction function = getDpiForWindow()) {
        const UINT dpi = function(window);
        if (dpi != 0) return static_cast<int>(dpi);
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kStandardDpi;
}
