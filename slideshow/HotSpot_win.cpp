/*
 * Makes a child bar that messages its parent when the pointer arrives and changes colour briefly
 * as it does. The window keeps a pointer to its record in GWLP_USERDATA, through which windowProc
 * turns WM_SETCURSOR and WM_TIMER into calls on the record. A trigger disarms the bar, and it
 * stays quiet until arm() is called.
 */
#include "slideshow/HotSpot_win.h"

#include "base/GdiHandles_win.h"
#include "base/SystemError_win.h"

HotSpot::~HotSpot() {
    // The parent may have destroyed the bar already, hence IsWindow. A bar still alive loses its
    // pointer here, so later messages get just the default handling.
    if (hwnd && IsWindow(hwnd)) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
}

std::unique_ptr<HotSpot> HotSpot::create(HWND parent, const RECT& area, UINT message) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32516));  // IDC_UPARROW
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = kHotSpotClass;
    // The second bar finds the class there already.
    if (!RegisterClassW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        reportSystemError("RegisterClass");
        return nullptr;
    }

    std::unique_ptr<HotSpot> spot(new HotSpot(parent, message));
    // Both corners belong to the bar, hence + 1: left 10 and right 19 give a width of 10.
    spot->hwnd = CreateWindowExW(0, kHotSpotClass, kHotSpotTitle, WS_CHILD, area.left, area.top,
                                 area.right - area.left + 1, area.bottom - area.top + 1, parent, nullptr,
                                 instance, nullptr);
    if (!spot->hwnd) {
        reportSystemError("CreateWindow");
        return nullptr;
    }
    // Messages sent during CreateWindowExW came before this and found a null pointer, so they got
    // the default handling.
    SetWindowLongPtrW(spot->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(spot.get()));
    ShowWindow(spot->hwnd, SW_RESTORE);
    UpdateWindow(spot->hwnd);
    return spot;
}

LRESULT CALLBACK HotSpot::windowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    auto* spot = reinterpret_cast<HotSpot*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (spot) {
        switch (msg) {
        case WM_SETCURSOR:
            spot->onSetCursor();
            break;
        case WM_TIMER:
            spot->onTimer();
            break;
        }
    }
    return DefWindowProcW(window, msg, wp, lp);  // the class cursor is set here as well
}

// WM_SETCURSOR comes with every pointer movement over the bar: only the first
// of a visit triggers.
void HotSpot::onSetCursor() {
    if (!isArmed) return;
    fillWith(COLOR_WINDOW);
    isArmed = false;
    SetTimer(hwnd, kHotSpotFlashTimerId, kHotSpotFlashMs, nullptr);
    SendMessageW(parent, message, 0, 0);
}

// The end of the flash; one tick is all it needs.
void HotSpot::onTimer() {
    KillTimer(hwnd, kHotSpotFlashTimerId);
    fillWith(COLOR_BTNTEXT);
}

void HotSpot::fillWith(int colourIndex) {
    WindowDC dc(hwnd);
    if (!dc.get()) return;
    RECT client;
    GetClientRect(hwnd, &client);
    // FillRect takes a system colour as its index plus one, so COLOR_WINDOW, 5, is passed as 6.
    FillRect(dc.get(), &client, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(colourIndex + 1)));
}
