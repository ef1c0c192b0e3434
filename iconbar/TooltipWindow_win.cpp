#include "iconbar/TooltipWindow_win.h"

#include "base/Dpi.h"
#include "base/SystemError_win.h"
#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"
#include "iconbar/TooltipPlacement.h"
#include "base/GdiHandles_win.h"

std::unique_ptr<TooltipWindow> TooltipWindow::create(HWND owner, int fontHeight, const char* faceName, int dpi) {
    std::unique_ptr<TooltipWindow> tooltip(new TooltipWindow(fontHeight, faceName));
    if (!tooltip->setDpi(dpi)) return nullptr;
    tooltip->owner = owner;
    tooltip->instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = tooltip->instance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kTooltipClass;
    if (!RegisterClassExA(&windowClass)) {
        reportSystemError("RegisterClass");
        return nullptr;
    }
    tooltip->hwnd = CreateWindowExA(0, kTooltipClass, "", WS_POPUP, 0, 0, 100, 33, owner, nullptr,
                                    tooltip->instance, nullptr);
    if (!tooltip->hwnd) {
        reportSystemError("CreateWindow");
        UnregisterClassA(kTooltipClass, tooltip->instance);
        return nullptr;
    }
    SetWindowLongPtrA(tooltip->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(tooltip.get()));
    return tooltip;
}

bool TooltipWindow::setDpi(int newDpi) {
    LOGFONTA logical{};
    logical.lfHeight = scaledForDpi(fontHeight, newDpi);
    lstrcpynA(logical.lfFaceName, face.c_str(), LF_FACESIZE);
    HFONT made = CreateFontIndirectA(&logical);
    if (!made) {
        reportSystemError("CreateFontIndirect");
        return false;
    }
    font.reset(made);
    dpi = newDpi;
    return true;
}

TooltipWindow::~TooltipWindow() {
    if (hwnd) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
        UnregisterClassA(kTooltipClass, instance);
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
        GetTextExtentPoint32A(dc.get(), text.c_str(), static_cast<int>(text.size()), &measured);
    }
    const Point at = toPoint(pointer);
    const Rect monitor = readMonitorNear(rectAt(at, {1, 1})).bounds;
    const Rect r = tooltipRect(at, {measured.cx, measured.cy}, monitor, dpi);
    InvalidateRect(hwnd, nullptr, TRUE);
    MoveWindow(hwnd, r.left, r.top, r.width(), r.height(), TRUE);
}

void TooltipWindow::show() {
    if (isEnabled) ShowWindow(hwnd, SW_SHOWNA);
}

void TooltipWindow::hide() { ShowWindow(hwnd, SW_HIDE); }

LRESULT CALLBACK TooltipWindow::windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* tooltip = reinterpret_cast<TooltipWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!tooltip || msg != WM_PAINT) return DefWindowProcA(hwnd, msg, wp, lp);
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
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    EndPaint(hwnd, &paint);
}
