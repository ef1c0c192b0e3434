// Ctrl+V, on an image or on the bar: files or a picture from the clipboard.
#include "app/ViewManager_win.h"
#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"
#include "image/Clipboard_win.h"

void ViewManager::pasteClipboard(ImageView* from) {
    HWND pastedOn = from ? from->window() : iconBarWindow();
    ClipboardContent content = readClipboard(pastedOn);
    // File names open as the same files dropped on the bar would.
    for (const std::string& path : content.paths) barFileArrived(path.c_str());
    if (content.picture) openPasted(std::move(content.picture), pastedOn);
}

HWND ViewManager::openPasted(ImagePtr picture, HWND pastedOn) {
    if (isFull()) {
        refuseWindow();
        return nullptr;
    }
    HWND window = adoptView(ImageView::createPasted(this, *resources, *settings, std::move(picture), SW_SHOW));
    if (!window || !pastedOn) return window;
    // Centred on the monitor of the window the keys were pressed on: moved
    // onto it first, then centred in its work area.
    const Rect area = readMonitorNear(readWindowRect(pastedOn)).workArea;
    SetWindowPos(window, nullptr, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    centreInWorkArea(window);
    return window;
}
