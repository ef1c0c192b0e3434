// Pictures through the clipboard: a pasted picture's window, and Ctrl+C.
#include "image/Clipboard_win.h"
#include "view/ImageView_win.h"

std::unique_ptr<ImageView> ImageView::createPasted(ViewOwner* owner, const ProgramResources& resources,
                                                   SharedSettings& settings, ImagePtr picture, int showCommand) {
    std::unique_ptr<ImageView> view =
        create(owner, resources, settings, kClipboardImagePath, std::move(picture), showCommand);
    if (view && !view->isErrorImage) view->isPasted = true;
    return view;
}

// The picture as shown, reduced or resized and turned; the file as it is.
void ImageView::copyToClipboard() {
    if (!shownImage) return;
    const bool hasFile = !isSplash && !isErrorImage && !isPasted;
    ::copyToClipboard(hwnd, *shownImage, hasFile ? path : std::string());
}
