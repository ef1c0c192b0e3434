#include "iconbar/IconBar_win.h"

#include <windowsx.h>

#include <cstring>
#include <utility>

#include "base/Dpi.h"
#include "base/Dpi_win.h"
#include "base/DroppedPaths_win.h"
#include "base/MessageBox_win.h"
#include "base/SystemError_win.h"
#include "base/WideText_win.h"
#include "base/WorkArea_win.h"
#include "base/WindowGeometry_win.h"
#include "iconbar/BarPlacement.h"
#include "iconbar/BarStrip.h"
#include "iconbar/IconBarNames.h"
#include "iconbar/ScaledStrip.h"
#include "iconbar/StripBackground.h"
#include "image/GifDecoder.h"
#include "base/GdiHandles_win.h"
#include "image/LogicalPalette_win.h"

namespace {

constexpr int kTooltipFontHeight = 15;
constexpr const char* kTooltipFace = "Verdana";
constexpr const char* kStripCaption = "IconBar";


}  // namespace

std::unique_ptr<IconBar> IconBar::create(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kBarIconResource));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = kIconBarClass;
    if (!RegisterClassExW(&windowClass)) {
        reportSystemError("RegisterClass");
        return nullptr;
    }
    std::unique_ptr<IconBar> bar(new IconBar);
    bar->instance = instance;
    bar->hwnd = CreateWindowExW(WS_EX_TOPMOST, kIconBarClass, kIconBarTitle, WS_POPUP, 100, 100, 200, 200, nullptr,
                                nullptr, instance, nullptr);
    if (!bar->hwnd) {
        reportSystemError("CreateWindow");
        return nullptr;
    }
    SetWindowLongPtrW(bar->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bar.get()));
    DragAcceptFiles(bar->hwnd, TRUE);
    bar->shownDpi = readWindowDpi(bar->hwnd);
    bar->tooltip = TooltipWindow::create(bar->hwnd, kTooltipFontHeight, kTooltipFace, bar->shownDpi);
    if (!bar->tooltip) return nullptr;
    return bar;
}

IconBar::~IconBar() {
    tooltip.reset();  // its window is owned by the bar's, so it goes first
    if (hwnd) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
    }
    UnregisterClassW(kIconBarClass, instance);
}

bool IconBar::loadStrips(const StripGifs& gifs) {
    struct Source {
        const StripGif& gif;
        const char* failure;
    };
    // In the order of the strip array: ButtonLook, then inactive.
    const Source sources[kStripCount] = {
        {gifs.normal, "Failed to decode bar image"},
        {gifs.hover, "Failed to decode barmo image"},
        {gifs.pressed, "Failed to decode barmd image"},
        {gifs.inactive, "Failed to decode barna image"},
    };
    for (int i = 0; i < kStripCount; ++i) {
        strips[i].reset(sources[i].gif.data ? loadGifData(sources[i].gif.data, sources[i].gif.size) : nullptr);
        if (!strips[i]) {
            messageBox(nullptr, sources[i].failure, kStripCaption, MB_OK);
            return strips[0] != nullptr;
        }
    }
    for (int i = 0; i < kInactiveStrip; ++i) backgroundIndex[i] = stripBackgroundIndex(*strips[i]);
    if (backgroundIndex[0] >= 0) savedBackground = strips[0]->bmiColors[backgroundIndex[0]];
    scaleStrips();

    const Size size = stripSize();
    const Point at = initialBarPosition(readMonitorNear(readWindowRect(hwnd)), size);
    MoveWindow(hwnd, at.x, at.y, size.width, size.height, FALSE);
    ShowWindow(hwnd, SW_SHOW);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    return true;
}

Size IconBar::stripSize() const {
    if (!shownStrips[0]) return {};
    return imageSize(*shownStrips[0]);
}

// A strip that cannot be scaled (memory is short) is drawn as it is, small.
void IconBar::scaleStrips() {
    for (int i = 0; i < kStripCount; ++i) {
        shownStrips[i].reset(strips[i] ? scaledStrip(*strips[i], shownDpi) : nullptr);
        if (strips[i] && !shownStrips[i]) shownStrips[i].reset(scaledStrip(*strips[i], kStandardDpi));
    }
}

// Moved to a monitor of another DPI: the strips, the buttons and the
// tooltip take its size, and the bar keeps the place the system suggests.
void IconBar::onDpiChanged(int newDpi, const RECT& suggested) {
    if (newDpi <= 0 || newDpi == shownDpi) return;
    shownDpi = newDpi;
    scaleStrips();
    placeStripButtons(buttons, shownDpi);
    tooltip->setDpi(shownDpi);
    const Size size = stripSize();
    SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, size.width, size.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void IconBar::setButtons(std::vector<BarButton> newButtons) {
    buttons = std::move(newButtons);
    placeStripButtons(buttons, shownDpi);
    tooltipTexts.assign(buttons.size(), std::string());
    mouse = BarMouseState();
    InvalidateRect(hwnd, nullptr, FALSE);
}

void IconBar::setTooltip(int button, const char* text) {
    if (button < 0 || button >= static_cast<int>(tooltipTexts.size()) || !text) return;
    tooltipTexts[button] = text;
}

void IconBar::activateButton(int button) { setActive(button, true); }

void IconBar::deactivateButton(int button) { setActive(button, false); }

void IconBar::setActive(int button, bool isActive) {
    if (button < 0 || button >= static_cast<int>(buttons.size())) return;
    buttons[button].isActive = isActive;
    RECT dirty = toRECT(buttons[button].drawn);
    InflateRect(&dirty, 1, 1);
    InvalidateRect(hwnd, &dirty, FALSE);
    UpdateWindow(hwnd);
}

void IconBar::subdue(int red, int green, int blue) {
    recolourBackgrounds(red, green, blue);
    isSubdued = true;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

// Only the normal strip's colour was kept, so the hover and pressed looks
// come back on the normal background rather than their own darker one.
void IconBar::unsubdue() {
    recolourBackgrounds(savedBackground.rgbRed, savedBackground.rgbGreen, savedBackground.rgbBlue);
    isSubdued = false;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

// The decoded strips are recoloured and the shown ones made again from
// them: a strip enlarged smoothly has no colour table left to change.
void IconBar::recolourBackgrounds(int red, int green, int blue) {
    for (int i = 0; i < kInactiveStrip; ++i) {
        if (!strips[i] || backgroundIndex[i] < 0) continue;
        RgbQuad& entry = strips[i]->bmiColors[backgroundIndex[i]];
        entry.rgbRed = static_cast<uint8_t>(red);
        entry.rgbGreen = static_cast<uint8_t>(green);
        entry.rgbBlue = static_cast<uint8_t>(blue);
    }
    scaleStrips();
}

LRESULT CALLBACK IconBar::windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* bar = reinterpret_cast<IconBar*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!bar) return DefWindowProcW(hwnd, msg, wp, lp);  // not bound yet, or already let go
    return bar->handleMessage(msg, wp, lp);
}

LRESULT IconBar::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    const POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    const bool isShiftDown = (wp & MK_SHIFT) != 0;
    switch (msg) {
    case WM_PAINT: onPaint(); return 0;
    case WM_MOUSEMOVE: onMouse(BarEventKind::MouseMove, at, false); return 0;
    case WM_LBUTTONDOWN: onMouse(BarEventKind::LeftDown, at, false); return 0;
    case WM_LBUTTONUP: onMouse(BarEventKind::LeftUp, at, isShiftDown); return 0;
    case WM_RBUTTONDOWN: onMouse(BarEventKind::RightDown, at, false); return 0;
    case WM_RBUTTONUP: onMouse(BarEventKind::RightUp, at, isShiftDown); return 0;
    case WM_TIMER: onTimer(static_cast<unsigned>(wp)); return 0;
    case WM_KILLFOCUS: step({BarEventKind::FocusLost, {}, {}, false, 0}); return 0;
    case WM_CAPTURECHANGED:
        // Our own SetCapture while we hold the capture changes nothing.
        if (reinterpret_cast<HWND>(lp) != hwnd) step({BarEventKind::CaptureLost, {}, {}, false, 0});
        return 0;
    case WM_MOUSEACTIVATE: return 0;
    case WM_KEYDOWN:
        if (owner) owner->barKeyPressed(static_cast<int>(wp), static_cast<uint32_t>(lp));
        return 0;
    // The owner sends the key on as a WM_KEYDOWN, and the message loop
    // makes the character for the window it went to.
    case WM_CHAR: return 0;
    case WM_COMMAND:
        if (owner) owner->barMenuChosen(LOWORD(wp));
        return 0;
    // A hot key is registered under the number of the menu command it stands for.
    case WM_HOTKEY:
        if (owner) owner->barMenuChosen(static_cast<int>(wp));
        return 0;
    case kSettingsChangedMessage:
        if (owner) owner->barSettingsChanged(static_cast<int32_t>(wp), static_cast<SettingsChange>(lp));
        return 0;
    case WM_COPYDATA: onCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lp)); return 0;
    case kDeferredPathMessage: onDeferredPath(); return 0;
    case WM_DROPFILES: onDropFiles(reinterpret_cast<HDROP>(wp)); return 0;
    case WM_DPICHANGED: onDpiChanged(LOWORD(wp), *reinterpret_cast<const RECT*>(lp)); return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// The whole strip, whatever the update region: it is small.
void IconBar::onPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    const char* failingCall = nullptr;
    for (size_t i = 0; i < buttons.size() && !failingCall; ++i) {
        ImageData* strip =
            (buttons[i].isActive || isSubdued) ? shownStrips[0].get() : shownStrips[kInactiveStrip].get();
        failingCall = drawButtonFrom(dc, strip, static_cast<int>(i));
    }
    // A message box here would paint again: the failure shows in the bar.
    if (failingCall) {
        const std::string text = std::string(failingCall) + ": " + systemMessage(GetLastError());
        const std::wstring wide = toWide(text);
        TextOutW(dc, 1, 1, wide.c_str(), static_cast<int>(wide.size()));
    }
    EndPaint(hwnd, &paint);
}

void IconBar::drawButtonLook(int button, ButtonLook look) {
    if (button < 0 || button >= static_cast<int>(buttons.size()) || !buttons[button].isActive) return;
    WindowDC dc(hwnd);
    if (const char* failingCall = drawButtonFrom(dc.get(), shownStrips[static_cast<int>(look)].get(), button)) {
        reportSystemError(failingCall);
    }
}

const char* IconBar::drawButtonFrom(HDC dc, ImageData* strip, int button) {
    if (!strip || !strip->bits) return nullptr;
    if (imageBitCount(*strip) < 16) {
        const HPALETTE palette = logicalPaletteOf(*strip);
        if (!palette) return "CreatePalette";
        if (!SelectPalette(dc, palette, FALSE)) return "SelectPalette";
        if (RealizePalette(dc) == GDI_ERROR) return "RealizePalette";
    }
    const Rect& drawn = buttons[button].drawn;
    const int lines = SetDIBitsToDevice(dc, drawn.left, drawn.top, static_cast<DWORD>(drawn.width()),
                                        static_cast<DWORD>(drawn.height()), drawn.left, drawn.top, 0,
                                        static_cast<UINT>(strip->height), strip->bits.get(),
                                        reinterpret_cast<const BITMAPINFO*>(&strip->bmiHeader), DIB_RGB_COLORS);
    return lines == 0 ? "SetDIBitsToDevice" : nullptr;
}

void IconBar::onMouse(BarEventKind kind, POINT client, bool isShiftDown) {
    POINT onScreen = client;
    ClientToScreen(hwnd, &onScreen);
    BarEvent event;
    event.kind = kind;
    event.client = {client.x, client.y};
    event.onScreen = {onScreen.x, onScreen.y};
    event.isShiftDown = isShiftDown;
    event.monitorTop = readMonitorNear(rectAt(event.onScreen, {1, 1})).bounds.top;
    step(event);
}

void IconBar::onTimer(unsigned timerId) {
    if (!isBarTimer(static_cast<int>(timerId))) {
        if (owner) owner->barTimerFired(timerId);
        return;
    }
    BarEvent event;
    event.kind = BarEventKind::Timer;
    event.timerId = static_cast<int>(timerId);
    step(event);
}

// The state is stored before any action runs: a button event may run a
// modal loop (the main menu) that brings further mouse messages here.
void IconBar::step(const BarEvent& event) {
    BarStep next = stepBarMouse(mouse, buttons, event);
    mouse = next.state;
    for (const BarAction& action : next.actions) apply(action);
}

void IconBar::apply(const BarAction& action) {
    switch (action.kind) {
    case BarActionKind::DrawButton: drawButtonLook(action.button, action.look); break;
    case BarActionKind::RaiseButton:
        if (owner) tellOwner(*owner, action);
        break;
    case BarActionKind::PlaceTooltip: tooltip->place(tooltipTexts[action.button].c_str()); break;
    case BarActionKind::ShowTooltip: tooltip->show(); break;
    case BarActionKind::HideTooltip: tooltip->hide(); break;
    case BarActionKind::Capture: SetCapture(hwnd); break;
    case BarActionKind::ReleaseCapture: ReleaseCapture(); break;
    case BarActionKind::StartTimer:
        SetTimer(hwnd, static_cast<UINT_PTR>(action.timer), static_cast<UINT>(action.periodMs), nullptr);
        break;
    case BarActionKind::KillTimer: KillTimer(hwnd, static_cast<UINT_PTR>(action.timer)); break;
    case BarActionKind::MoveBar: {
        RECT now;
        GetWindowRect(hwnd, &now);
        MoveWindow(hwnd, action.position.x, action.position.y, now.right - now.left, now.bottom - now.top, TRUE);
        break;
    }
    case BarActionKind::Minimize: ShowWindow(hwnd, SW_MINIMIZE); break;
    }
}

void IconBar::passFile(const std::string& path) {
    if (owner) owner->barFileArrived(path.c_str());
}

// The sender's data lives only during its SendMessage, and a second start
// should not wait while images open: the path is copied and passed on from
// the bar's own queue. The copy stops at the data's end even without a NUL,
// and a hand-over with no data is no path at all. The copies stay with the
// bar, so the deferring message carries no pointer another process could forge.
void IconBar::onCopyData(const COPYDATASTRUCT* data) {
    if (!data || !data->lpData || data->cbData == 0) return;
    const char* bytes = static_cast<const char*>(data->lpData);
    const void* end = std::memchr(bytes, '\0', data->cbData);
    const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - bytes) : data->cbData;
    const std::string_view path(bytes, length);
    deferredPaths.push_back(data->dwData == kUtf8PathMark ? std::string(path) : utf8FromAnsi(path));
    if (!PostMessageW(hwnd, kDeferredPathMessage, 0, 0)) deferredPaths.pop_back();
}

void IconBar::onDeferredPath() {
    if (deferredPaths.empty()) return;
    const std::string path = std::move(deferredPaths.front());
    deferredPaths.pop_front();
    passFile(path);
}

// The paths are all read before the first goes to the owner, so the drop is
// finished with before any image opens.
void IconBar::onDropFiles(HDROP drop) {
    const std::vector<std::string> paths = droppedPaths(drop);
    DragFinish(drop);
    for (const std::string& path : paths) passFile(path);
}
