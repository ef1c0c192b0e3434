// Mouse gestures on an image window: move and click, corner resize, the
// rotate strip, the right button's context menu, and dragging the file out.
#include "resources/resource.h"
#include "base/KeyState_win.h"
#include "base/LongPath_win.h"
#include "view/DragOut_win.h"
#include "view/ImageView_win.h"
#include "view/MouseZones.h"
#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"
#include "view/ZoomMath.h"

namespace {

HCURSOR systemCursor(int id) { return LoadCursorW(nullptr, MAKEINTRESOURCEW(id)); }
constexpr int kSizeNwSeCursor = 32642;  // IDC_SIZENWSE
constexpr int kSizeWeCursor = 32644;    // IDC_SIZEWE
constexpr int kAppStartingCursor = 32650;  // IDC_APPSTARTING

// Moves a window to a new top-left or a new size, keeping the other.
void moveWindowTo(HWND window, Point origin) {
    const Rect rect = readWindowRect(window);
    MoveWindow(window, origin.x, origin.y, rect.width(), rect.height(), TRUE);
}

void resizeWindowTo(HWND window, Size size) {
    const Rect rect = readWindowRect(window);
    MoveWindow(window, rect.left, rect.top, size.width, size.height, TRUE);
}

}  // namespace

void ImageView::onLeftButtonDown(POINT client) {
    // Alt from the system-wide state: under Wine an Alt held down while
    // another program had the focus is often missing from our thread's own.
    if (isKeyDownNow(VK_MENU) && offersDragOut()) {
        dragOut();  // may close the window: nothing follows
        return;
    }
    SetCapture(hwnd);
    switch (zoneAt(toPoint(client), readClientSize(hwnd))) {
    case MouseZone::ResizeCorner:
        gesture = Gesture::Resizing;
        if (isTransparent) dropRegion(true);
        break;
    case MouseZone::RotateStrip:
        gesture = Gesture::Rotating;
        rotated = false;
        if (isTransparent) dropRegion(true);
        break;
    case MouseZone::Move:
        gesture = Gesture::Moving;
        SetCursor(resources->grabCursor);
        break;
    }
    pressPoint = lastPoint = clientToScreen(hwnd, client);
    // Until the mouse moves, a resize asks for the size the window has.
    if (gesture == Gesture::Resizing) {
        const Size size = readClientSize(hwnd);
        lastPoint = {size.width, size.height};
    }
    dragged = false;
}

void ImageView::onMouseMove(POINT client, bool shift) {
    const POINT screen = clientToScreen(hwnd, client);
    const Point at = toPoint(screen);
    switch (gesture) {
    case Gesture::Moving:
        if (at != toPoint(lastPoint)) {
            const Rect window = readWindowRect(hwnd);
            moveWindowTo(hwnd, {window.left + at.x - lastPoint.x, window.top + at.y - lastPoint.y});
            lastPoint = screen;
        }
        if (!dragged) dragged = hasLeftClickDistance(toPoint(pressPoint), at);
        return;  // the grab hand stays
    case Gesture::Rotating:
        if (rotated || at == toPoint(lastPoint)) return;
        lastPoint = screen;
        if (hasRotateDistance(toPoint(pressPoint), at)) {
            rotated = true;
            rotate(at.x > pressPoint.x);
        }
        return;
    case Gesture::RightDragPending:
        if (hasRightDragDistance(toPoint(pressPoint), at)) {
            // A right drag is no click: the release opens no menu.
            gesture = Gesture::None;
            ReleaseCapture();
            if (offersDragOut()) dragOut();  // may close the window: nothing follows
        }
        return;
    case Gesture::Resizing:
        if (fullImage) {
            const Size requested = cornerResizeSize(toPoint(client), imageSize(*fullImage), false);
            lastPoint = {requested.width, requested.height};
            showRequestedSize(!shift);
        }
        break;
    case Gesture::None:
        break;
    }
    setHoverCursor(toPoint(client), readClientSize(hwnd));
}

void ImageView::showRequestedSize(bool keepAspect) {
    if (!fullImage) return;
    resizeWindowTo(hwnd, cornerResizeSize(toPoint(lastPoint), imageSize(*fullImage), keepAspect));
    // Until the release resamples it, the picture is stretched to the window.
    stretchPaint = true;
    repaintNow();
    stretchPaint = false;
}

bool ImageView::offersDragOut() const { return !path.empty() && !isSplash && !isErrorImage && !isPasted; }

// A receiver may report a drop with no effect, as Wine does when the drag
// ends over nothing: only a file that is really gone closes its window.
void ImageView::dragOut() {
    if (dragOutFile(path) != DragOutResult::Moved || !owner) return;
    if (GetFileAttributesW(systemPath(path).c_str()) == INVALID_FILE_ATTRIBUTES) owner->closeImage(this);
}

void ImageView::setHoverCursor(Point client, Size clientSize) {
    switch (zoneAt(client, clientSize)) {
    case MouseZone::ResizeCorner:
        SetCursor(systemCursor(kSizeNwSeCursor));
        break;
    case MouseZone::RotateStrip:
        SetCursor(systemCursor(kSizeWeCursor));
        break;
    case MouseZone::Move:
        if (awaitedReplacement != 0) {
            SetCursor(systemCursor(kAppStartingCursor));  // a dropped picture is on its way; the window still answers
        } else {
            SetCursor(isSplash && isSplashHotSpot(client, clientSize) ? resources->pointingCursor
                                                                      : resources->openHandCursor);
        }
        break;
    }
}

void ImageView::refreshHoverCursor() {
    POINT pointer;
    if (gesture != Gesture::None || !GetCursorPos(&pointer) || WindowFromPoint(pointer) != hwnd) return;
    ScreenToClient(hwnd, &pointer);
    setHoverCursor(toPoint(pointer), readClientSize(hwnd));
}

void ImageView::onLeftButtonUp(POINT client, bool shift, bool control) {
    if (GetCapture() == hwnd) ReleaseCapture();
    const Gesture ended = gesture;
    if (ended != Gesture::RightDragPending) gesture = Gesture::None;
    if (ended == Gesture::Moving) {
        SetCursor(resources->openHandCursor);
        if (!dragged) zoomClick(clientToScreen(hwnd, client), shift, control);
    } else if (ended == Gesture::Resizing) {
        if (!showAtSize(readClientSize(hwnd))) cancelResize();
        repaintNow();
    }
    // The resize and rotate presses dropped the region, even when no turn followed.
    if (ended == Gesture::Resizing || ended == Gesture::Rotating) restoreAlphaShape();
    activation = Activation::None;
    dragged = false;
}

// The window takes back the size of the picture it shows.
void ImageView::cancelResize() {
    if (shownImage) resizeWindowTo(hwnd, windowSizeFor(imageSize(*shownImage)));
}

void ImageView::onKillFocus() {
    // A gesture ends without its release action; a resize also gives up its
    // stretched size, so the window fits its picture again.
    if (gesture == Gesture::Resizing) cancelResize();
    if (gesture == Gesture::Resizing || gesture == Gesture::Rotating) restoreAlphaShape();
    gesture = Gesture::None;
    if (GetCapture() == hwnd) ReleaseCapture();
    SetCursor(resources->openHandCursor);
}

void ImageView::onRightButtonDown(POINT client) {
    // Without a file there is nothing to drag out; a left gesture keeps the mouse.
    if (path.empty() || gesture != Gesture::None) return;
    SetCapture(hwnd);
    pressPoint = clientToScreen(hwnd, client);
    gesture = Gesture::RightDragPending;
}

void ImageView::onRightButtonUp(POINT client) {
    if (gesture != Gesture::RightDragPending) return;
    gesture = Gesture::None;
    if (settings->rightClickCloses) {
        if (GetCapture() == hwnd) ReleaseCapture();
        close();
        return;
    }
    const POINT screen = clientToScreen(hwnd, client);
    TrackPopupMenuEx(resources->contextMenu, 0, screen.x, screen.y, hwnd, nullptr);
    if (GetCapture() == hwnd) ReleaseCapture();
}

void ImageView::onCommand(int id) {
    switch (id) {
    case IDM_FIT_SCREEN:
        resizeTo(toRECT(readWorkArea(hwnd)), true);
        break;
    case IDM_ZOOM_2:
        zoomOut(pressPoint, 2);
        break;
    case IDM_ZOOM_3:
        zoomOut(pressPoint, 3);
        break;
    case IDM_ZOOM_4:
        zoomOut(pressPoint, 4);
        break;
    case IDM_ZOOM_8:
        zoomOut(pressPoint, 8);
        break;
    case IDM_CLOSE:
        close();
        break;
    case IDM_REPLACE_TILE:
        if (owner) owner->tileScreen(this);
        break;
    }
}
