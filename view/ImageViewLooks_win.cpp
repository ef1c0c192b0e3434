// How an image window lets the desktop and the mouse through: its opacity
// and click-through; and the mouse wheel, which zooms it or, with Ctrl,
// changes its opacity.
#include <algorithm>
#include <utility>

#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"
#include "view/ImageView_win.h"

void ImageView::setOpacity(int percent) {
    opacity = validOpacity(percent);
    applyLooks();
}

void ImageView::setClickThrough(bool isOn) {
    clickThrough = isOn;
    applyLooks();
}

void ImageView::applyLooks() {
    const bool perPixel = showsAlphaShape();
    const bool needsLayering = perPixel || opacity < kFullOpacity || clickThrough;
    const LONG_PTR before = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    LONG_PTR style = before & ~LONG_PTR(WS_EX_LAYERED | WS_EX_TRANSPARENT);
    if (needsLayering) style |= WS_EX_LAYERED;
    if (clickThrough) style |= WS_EX_TRANSPARENT;
    const bool leavesPerPixel = paintsPerPixel && !perPixel;
    // The system draws a layered window one way per layering, by
    // UpdateLayeredWindow or by its attributes: moving between the two, the
    // window leaves layering and comes back.
    const bool relayers = paintsPerPixel != perPixel && needsLayering && (before & WS_EX_LAYERED);
    if (relayers) SetWindowLongPtrW(hwnd, GWL_EXSTYLE, style & ~LONG_PTR(WS_EX_LAYERED));
    if (style != before || relayers) SetWindowLongPtrW(hwnd, GWL_EXSTYLE, style);
    paintsPerPixel = perPixel;
    if (perPixel) {
        // The picture and the opacity reach the window together.
        paintLayered(hwnd, *shownImage, false, opacityAlpha(opacity));
        return;
    }
    if (needsLayering) {
        // A window that is layered but never given its attributes is not drawn.
        SetLayeredWindowAttributes(hwnd, 0, opacityAlpha(opacity), LWA_ALPHA);
    }
    if (leavesPerPixel || (!needsLayering && (before & WS_EX_LAYERED))) {
        // Leaving layering, or its per-pixel kind, the window must be drawn again in full.
        RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void ImageView::onMouseWheel(int delta, POINT screen, bool control) {
    // Older systems send the wheel to the focus window, newer ones to the
    // window under the pointer: the image under the pointer takes it either
    // way, and a wheel over no image of ours does nothing.
    ImageView* under = fromWindow(WindowFromPoint(screen));
    if (under != this) {
        if (under) under->onMouseWheel(delta, screen, control);
        return;
    }
    const int notches = wheelTravel.add(delta);
    if (notches == 0) return;
    if (control) {
        setOpacity(steppedOpacity(opacity, notches));
        return;
    }
    wheelNotches += notches;
    wheelPointer = screen;
    // A timer comes only when no input waits: every notch of a burst is
    // gathered before the picture is resampled, once, from the full image.
    SetTimer(hwnd, kWheelZoomTimer, USER_TIMER_MINIMUM, nullptr);
}

void ImageView::zoomByWheel() {
    KillTimer(hwnd, kWheelZoomTimer);
    const int notches = std::exchange(wheelNotches, 0);
    if (notches == 0 || !fullImage || gesture != Gesture::None) return;
    const Rect workArea = readWorkArea(hwnd);
    const Size largest{4 * workArea.width(), 4 * workArea.height()};
    const Rect window = readWindowRect(hwnd);
    const Rect zoomed = wheelZoomedWindow(window, toPoint(wheelPointer), notches, largest);
    if (zoomed.size() == window.size() || !showAtSize(zoomed.size())) return;
    dropRegion(false);
    MoveWindow(hwnd, zoomed.left, zoomed.top, zoomed.width(), zoomed.height(), TRUE);
    repaintNow();
    restoreAlphaShape();
}
