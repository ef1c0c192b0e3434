// A plain window that prints every left click it receives, for the
// end-to-end tests of clicks that pass through an image to what lies below:
//   zavel_clickrecorder X Y WIDTH HEIGHT
// Each press prints "click X Y" in screen coordinates on standard output.
// A click does not bring it forward: the picture above it stays above, so a
// test can go on clicking the picture once it takes clicks again.
#include <windows.h>
#include <windowsx.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const wchar_t* kClassName = L"ZavelClickRecorder";
constexpr const wchar_t* kTitle = L"zavel click recorder";

LRESULT CALLBACK windowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_LBUTTONDOWN: {
        POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ClientToScreen(window, &at);
        std::printf("click %ld %ld\n", at.x, at.y);
        std::fflush(stdout);  // the test reads the output while we run
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, msg, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: zavel_clickrecorder X Y WIDTH HEIGHT\n");
        return 2;
    }
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window =
        CreateWindowExW(0, kClassName, kTitle, WS_POPUP, std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                        std::atoi(argv[4]), nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}
