// The zoom states of an image window: actual size, reduced by a divisor, a
// size of its own, and the quarter turn that keeps whichever it was.
#include <algorithm>
#include <utility>

#include "image/Reduce.h"
#include "image/Resize.h"
#include "image/Rotate.h"
#include "view/ImageView_win.h"
#include "base/WaitCursor_win.h"
#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"
#include "view/ZoomMath.h"

void ImageView::zoomClick(POINT at, bool shift, bool control) {
    if (isSplash) {
        showHelpWindow(*resources, true);
        return;
    }
    if (shift) {
        sink();
        return;
    }
    if (control) {
        POINT client = at;
        ScreenToClient(hwnd, &client);
        toggleTransparency(client.x, client.y);
        return;
    }
    if (activation == Activation::ActivatedAndPainted || settings->suppressZoom) return;
    if (!fullImage) return;

    dropRegion(false);
    const Point anchor = clampZoomAnchor(toPoint(at), readWorkArea(hwnd));
    ZoomState state;
    state.isResized = isResized;
    state.zoomFactor = zoomFactor;
    state.full = imageSize(*fullImage);
    if (derivedImage) state.derived = imageSize(*derivedImage);
    state.ownerFactor = ownerFactor();
    const ZoomClickStep step = chooseZoomClick(state);
    if (step.action == ZoomAction::ShowFullSize) {
        showFullSize(anchor.x, anchor.y);
    } else {
        zoomOut(toPOINT(anchor), step.factor);
    }
}

void ImageView::zoomOut(POINT anchor, int factor) {
    if (!fullImage || isErrorImage) return;
    // Make the reduction before anything changes: when it cannot be made,
    // the window stays exactly as it was.
    int newFactor = zoomFactor;
    bool reusesDerived = derivedImage != nullptr;
    if (factor > 0 && factor != zoomFactor) {
        newFactor = factor;
        reusesDerived = false;
    }
    if (!reusesDerived) {
        if (newFactor <= 0) newFactor = ownerFactor();
        ImagePtr reduced;
        {
            WaitCursor wait(resources->openHandCursor);
            reduced.reset(reducedImage(*fullImage, newFactor));
        }
        if (!reduced) return;
        derivedImage = std::move(reduced);
    }
    zoomFactor = newFactor;
    shownImage = derivedImage.get();

    const Size size = windowSizeFor(imageSize(*shownImage));
    const Rect window = readWindowRect(hwnd);
    const Point placed =
        anchor.x == kNoAnchor ? centreOn(window, size) : keepAnchorInPlace(toPoint(anchor), window, size);
    const Point origin = keepThumbnailReachable(placed, size, readWorkArea(hwnd));
    dropRegion(false);
    SetWindowPos(hwnd, HWND_TOP, origin.x, origin.y, size.width, size.height, 0);
    cameToTop();
    repaintNow(true);
    isResized = true;
    restoreAlphaShape();
}

bool ImageView::showAtSize(Size size) {
    if (!fullImage) return false;
    if (size == imageSize(*fullImage)) {
        shownImage = fullImage.get();
        isResized = false;
        return true;
    }
    if (!derivedImage || imageSize(*derivedImage) != size) {
        WaitCursor wait(resources->openHandCursor);
        ImagePtr resized(resizeImage(fullImage.get(), size.width, size.height));
        if (!resized) return false;
        derivedImage = std::move(resized);
    }
    zoomFactor = 0;
    shownImage = derivedImage.get();
    isResized = true;
    return true;
}

void ImageView::resizeTo(const RECT& box, bool keepAspect) {
    if (!fullImage) return;
    const Rect area = toRect(box);
    Size size{std::max(1, area.width()), std::max(1, area.height())};
    if (keepAspect) size = fitToAspect(imageSize(*fullImage), size);
    if (!showAtSize(size)) return;
    dropRegion(false);
    const Rect placed = centredIn(area, windowSizeFor(size));
    MoveWindow(hwnd, placed.left, placed.top, placed.width(), placed.height(), TRUE);
    repaintNow();
    restoreAlphaShape();
}

void ImageView::matchArea(int64_t area) {
    if (!fullImage) return;
    const Size size = matchAreaSize(imageSize(*fullImage), area);
    if (!showAtSize(size)) return;
    dropRegion(false);
    const Rect window = readWindowRect(hwnd);
    const Size windowSize = windowSizeFor(size);
    MoveWindow(hwnd, window.left, window.top, windowSize.width, windowSize.height, TRUE);
    repaintNow();
    restoreAlphaShape();
}

bool ImageView::turnFullImage(bool clockwise) {
    ImagePtr turned(turnedImage(*fullImage, clockwise ? Turn::Clockwise : Turn::CounterClockwise));
    if (!turned) return false;
    fullImage = std::move(turned);
    derivedImage.reset();
    shownImage = fullImage.get();
    quarterTurns = (quarterTurns + (clockwise ? 1 : 3)) % 4;
    return true;
}

void ImageView::rotate(bool clockwise) {
    SetForegroundWindow(hwnd);
    WaitCursor wait(GetCursor());
    dropRegion(false);
    if (!fullImage || !shownImage) return;
    const Size shown = imageSize(*shownImage);
    const Rect window = readWindowRect(hwnd);
    if (!turnFullImage(clockwise)) {
        restoreAlphaShape();
        return;
    }

    // Show the turn at once, the full image stretched into the turned
    // outline of what was on screen; the resize below takes longer.
    const Rect target = turnedWindow(window, shown);
    stretchPaint = true;
    MoveWindow(hwnd, target.left, target.top, target.width(), target.height(), TRUE);
    repaintNow();
    stretchPaint = false;

    // A thumbnail stays a thumbnail of the same divisor, at the turned size.
    const int keptFactor = zoomFactor;
    if (isResized && showAtSize({shown.height, shown.width})) {
        zoomFactor = keptFactor;
    } else if (isResized) {
        // No memory for the turned copy: show the turned image whole instead.
        isResized = false;
        const Size full = windowSizeFor(imageSize(*fullImage));
        const Point origin = centreOn(target, full);
        MoveWindow(hwnd, origin.x, origin.y, full.width, full.height, TRUE);
    }
    repaintNow();
    restoreAlphaShape();
}

// Each step of the way through rotate and resizeTo would move, activate and
// repaint the window: several trips to the window system per record, for a
// window nobody sees yet.
void ImageView::restoreTurnsAndPlace(int turns, const RECT& place) {
    if (!fullImage) return;
    switch (turns) {
    case 1:
        turnFullImage(true);
        break;
    case 2:
        if (turnFullImage(true)) turnFullImage(true);
        break;
    case 3:
        turnFullImage(false);
        break;
    default:
        break;
    }
    const Rect box = toRect(place);
    // Without memory for the resized copy the full image shows instead.
    showAtSize({std::max(1, box.width()), std::max(1, box.height())});
    dropRegion(false);
    // An image smaller than the smallest window sits in its top-left corner:
    // the place's corner is the window's.
    const Size window = windowSizeFor(imageSize(*shownImage));
    SetWindowPos(hwnd, nullptr, box.left, box.top, window.width, window.height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd, nullptr, FALSE);
    restoreAlphaShape();
}
