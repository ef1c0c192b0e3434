// Files dropped from the shell onto an image window.
#include <string>

#include "view/ImageView_win.h"

namespace {

// The dropped path at `index`, however long: a fixed buffer would cut a
// long path and open the wrong file.
std::string droppedPath(HDROP drop, UINT index) {
    const UINT length = DragQueryFileA(drop, index, nullptr, 0);
    std::string path(length + 1, '\0');
    DragQueryFileA(drop, index, &path[0], length + 1);
    path.resize(length);
    return path;
}

}  // namespace

// One file on a window at actual size takes the window's place; anything
// else opens new windows and leaves this one as it is. A layout file opens
// its images wherever it is dropped. No image file begins like a layout, so
// asking first opens the same files as trying it after the decoders, and
// spares a decode.
void ImageView::onDropFiles(HDROP drop) {
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    if (count > 0 && ((count == 1 && !isResized) || !owner)) {
        const std::string dropped = droppedPath(drop, 0);
        if (!owner || !owner->loadLayout(dropped.c_str())) {
            POINT at{};
            DragQueryPoint(drop, &at);
            ClientToScreen(hwnd, &at);
            loadImage(dropped.c_str(), at.x, at.y);
        }
    } else {
        for (UINT i = 0; i < count; ++i) {
            const std::string dropped = droppedPath(drop, i);
            if (!owner->loadLayout(dropped.c_str())) owner->openDroppedImage(dropped.c_str());
        }
    }
    DragFinish(drop);
}
