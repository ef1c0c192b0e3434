// The operations over every image window at once.
#include <optional>
#include <vector>

#include "app/ViewManager_win.h"
#include "base/KeyState_win.h"
#include "arrange/ArrangeWindows_win.h"
#include "arrange/GroupOrder.h"
#include "arrange/Repel.h"
#include "arrange/Stacking.h"
#include "arrange/Tiling.h"
#include "base/WaitCursor_win.h"
#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"

namespace {

using Views = std::vector<std::unique_ptr<ImageView>>;

std::vector<HWND> windowsOf(const Views& views) {
    std::vector<HWND> windows;
    windows.reserve(views.size());
    for (const auto& view : views) windows.push_back(view->window());
    return windows;
}

std::optional<std::size_t> indexOf(const Views& views, const ImageView* view) {
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (views[i].get() == view) return i;
    }
    return std::nullopt;
}

// Placements come from the rectangles read now and are applied at once, so
// the work area and the windows are as the user last left them.
template <typename Arrange>
void placeWindows(const Views& views, Arrange arrange) {
    if (views.empty()) return;
    const std::vector<HWND> windows = windowsOf(views);
    applyPlacements(windows, arrange(readWindowRects(windows)));
}

void raiseAndShow(HWND window) {
    BringWindowToTop(window);
    UpdateWindow(window);
}

}  // namespace

// The group operations work on the monitor that holds the icon bar, where
// the user looks for their result.
Rect ViewManager::groupWorkArea() const { return readWorkArea(iconBarWindow()); }

void ViewManager::forceLayout(int key, bool attract) {
    const Rect workArea = groupWorkArea();
    // Windows still waiting to repaint would show the moves as trails; the
    // next key repeat comes soon enough.
    if (GetQueueStatus(QS_PAINT) != 0 || views.empty()) return;
    const std::vector<HWND> windows = windowsOf(views);
    std::vector<Rect> rects = readWindowRects(windows);
    std::function<bool()> keepGoing;
    if (key != 0) keepGoing = [key] { return isKeyDownNow(key); };
    applyMoves(windows, ::forceLayout(rects, workArea, attract ? ForceMode::Attract : ForceMode::Repel, keepGoing));
}

void ViewManager::collect(ImageView* exclude) {
    Rect box = collectBox(groupWorkArea());
    if (wasKeyDownAtMessage(VK_SHIFT)) {
        HWND top = topImageWindow();
        if (!top) return;
        box = readWindowRect(top);
    }
    placeWindows(views, [&](const std::vector<Rect>& rects) {
        return ::collect(rects, box, indexOf(views, exclude), clockSeededRandom());
    });
}

void ViewManager::distribute(ImageView* exclude) {
    const Rect workArea = groupWorkArea();
    placeWindows(views, [&](const std::vector<Rect>& rects) {
        return ::distribute(rects, workArea, indexOf(views, exclude), clockSeededRandom());
    });
}

void ViewManager::center(ImageView* exclude) {
    const Rect workArea = groupWorkArea();
    placeWindows(views, [&](const std::vector<Rect>& rects) {
        return ::center(rects, workArea, indexOf(views, exclude), clockSeededRandom());
    });
}

void ViewManager::corner(ImageView* exclude) {
    zoomFactor = kDefaultZoomFactor;
    zoomAll(exclude);
    // Read after the zoom: the corner takes the thumbnails' sizes.
    const Rect workArea = groupWorkArea();
    placeWindows(views, [&](const std::vector<Rect>& rects) {
        return ::corner(rects, workArea, indexOf(views, exclude));
    });
}

void ViewManager::zoomAll(ImageView* exclude) {
    interruptDissolve();
    WaitCursor wait(resources->openHandCursor);
    for (const auto& view : views) {
        if (view.get() == exclude) continue;
        view->zoomOut({kNoAnchor, kNoAnchor}, zoomFactor);
        settings->defaultZoomFactor = zoomFactor;
    }
    afterImagesChanged();
}

void ViewManager::actualSizeAll() {
    interruptDissolve();
    for (const auto& view : views) {
        const Point centre = centreOf(readWindowRect(view->window()));
        view->showFullSize(centre.x, centre.y);
    }
    afterImagesChanged();
}

void ViewManager::rotateAll(ImageView* exclude, bool clockwise) {
    interruptDissolve();
    WaitCursor wait(resources->openHandCursor);
    for (const auto& view : views) {
        if (view.get() != exclude) view->rotate(clockwise);
    }
    afterImagesChanged();
}

void ViewManager::fitAll(FitKind kind) {
    HWND top = topImageWindow();
    if (!top) return;
    const Rect reference = readWindowRect(top);
    WaitCursor wait(resources->openHandCursor);
    for (const auto& view : views) {
        if (view->window() == top) continue;
        if (kind == FitKind::MatchArea) {
            view->matchArea(areaOf(reference));
        } else {
            view->resizeTo(toRECT(reference), kind == FitKind::Inside);
        }
        raiseAndShow(view->window());
    }
}

void ViewManager::tileScreen(ImageView* only) { tile(toRECT(screenTileArea(groupWorkArea())), true, only); }

// The grid counts every window even when only one is placed, so "Replace
// Tile" puts a window back into the cell it had.
void ViewManager::tile(const RECT& area, bool keepAspect, ImageView* only) {
    const std::vector<Rect> cells = tileCells(toRect(area), views.size(), keepAspect);
    if (cells.empty()) return;
    WaitCursor wait(resources->openHandCursor);
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (only && views[i].get() != only) continue;
        views[i]->resizeTo(toRECT(cells[i]), keepAspect);
        raiseAndShow(views[i]->window());
    }
}
