// Files dropped from the shell onto an image window.
#include <string>
#include <vector>

#include "base/DroppedPaths_win.h"

#include "view/ImageView_win.h"

// One file on a window at actual size takes the window's place; anything
// else opens new windows and leaves this one as it is. A layout file opens
// its images wherever it is dropped. No image file begins like a layout, so
// asking first opens the same files as trying it after the decoders, and
// spares a decode.
void ImageView::onDropFiles(HDROP drop) {
    const std::vector<std::string> paths = droppedPaths(drop);
    POINT at{};
    DragQueryPoint(drop, &at);
    ClientToScreen(hwnd, &at);
    DragFinish(drop);
    if (!paths.empty() && ((paths.size() == 1 && !isResized) || !owner)) {
        const std::string& dropped = paths.front();
        if (!owner || !owner->loadLayout(dropped.c_str())) loadImage(dropped.c_str(), at.x, at.y);
    } else {
        for (const std::string& dropped : paths) {
            if (!owner->loadLayout(dropped.c_str())) owner->openDroppedImage(dropped.c_str());
        }
    }
}
