/*
 * Creates, places and paints a popup that shows one line of text near the pointer. Creation stores
 * the object's address in the window, which is how windowProc finds the object to paint. Placing
 * measures the text and moves the window without changing its visibility; showing and hiding are
 * separate steps. Measuring and painting use the same font and text.
 */
#include "iconbar/TooltipWindow_win.h"

#include "base/Dpi.h"
#include "base/SystemError_win.h"
#include "base/WideText_win.h"
#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"
#include "iconbar/TooltipPlacement.h"
#include "base/GdiHandles_win.h"

std::unique_ptr<TooltipWindow> TooltipWindow::create(HWND owner, int fontHeight, const char* faceName, int dpi) {
    std::unique_ptr<TooltipWindow> tooltip(new TooltipWindow(fontHeight, faceName));
    // The font comes first: a failure here returns before any class or window exists, and the
    // destructor, finding hwnd null, skips its cleanup.
    if (!tooltip->setDpi(dpi)) return nullptr;
    tooltip->owner = owner;
    tooltip->instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = tooltip->instance;
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kTooltipClass;
    // A class name can be registered only once per instance, so a second tooltip cannot be created
    // while the first one lives.
    if (!RegisterClassExW(&windowClass)) {
        reportSystemError("RegisterClass");
        return nullptr;
    }
    tooltip->hwnd = CreateWindowExW(0, kTooltipClass, L"", WS_POPUP, 0, 0, 100, 33, owner, nullptr,
                                    tooltip->instance, nullptr);
    if (!tooltip->hwnd) {
        reportSystemError("CreateWindow");
        // The destructor unregisters the class only when hwnd is set, so this path has to do it.
        UnregisterClassW(kTooltipClass, tooltip->instance);
        return nullptr;
    }
    // Messages sent during CreateWindowExW find no pointer yet and go to DefWindowProcW.
    SetWindowLongPtrW(tooltip->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(tooltip.get()));
    return tooltip;
}

bool TooltipWindow::setDpi(int newDpi) {
    LOGFONTW logical{};
    logical.lfHeight = scaledForDpi(fontHeight, newDpi);
    lstrcpynW(logical.lfFaceName, toWide(face).c_str(), LF_FACESIZE);
    HFONT made = CreateFontIndirectW(&logical);
    if (!made) {
        reportSystemError("CreateFontIndirect");
        return false;
    }
    // Font and dpi change together, and only once the new font exists.
    font.reset(made);
    dpi = newDpi;
    return true;
}

TooltipWindow::~TooltipWindow() {
    if (hwnd) {
        // DestroyWindow calls windowProc before it returns; with the pointer cleared, those
        // messages no longer reach this object. The class goes last, because it cannot be
        // unregistered while a window uses it.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
        UnregisterClassW(kTooltipClass, instance);
    }
}

void TooltipWindow::place(const char* newText) {
    if (!newText) return;
    GetCursorPos(&pointer);
    text = newText;
    SIZE measured{};
    {
        WindowDC dc(hwnd);
        SelectedObject selected(dc.get(), font.get());
        const std::wstring wide = toWide(text);
        GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &measured);
    }
    const Point at = toPoint(pointer);
    const Rect monitor = readMonitorNear(rectAt(at, {1, 1})).bounds;
    const Rect r = tooltipRect(at, {measured.cx, measured.cy}, monitor, dpi);
    // A move that keeps the size can reuse the old pixels, so a new text of equal width would not
    // appear without this.
    InvalidateRect(hwnd, nullptr, TRUE);
    MoveWindow(hwnd, r.left, r.top, r.width(), r.height(), TRUE);
}

void TooltipWindow::show() {
    if (isEnabled) ShowWindow(hwnd, SW_SHOWNA);
}

void TooltipWindow::hide() { ShowWindow(hwnd, SW_HIDE); }

LRESULT CALLBACK TooltipWindow::windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* tooltip = reinterpret_cast<TooltipWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!tooltip || msg != WM_PAINT) return DefWindowProcW(hwnd, msg, wp, lp);
    tooltip->onPaint();
    return 0;
}

void TooltipWindow::onPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    {
        SelectedObject selected(dc, font.get());
        RECT client;
        GetClientRect(hwnd, &client);
        FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
        const std::wstring wide = toWide(text);
        // DT_VCENTER takes effect only together with DT_SINGLELINE.
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    EndPaint(hwnd, &paint);
}
