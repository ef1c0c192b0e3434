// The path listing in the help window.
#include "app/ViewManager_win.h"
#include "base/WideText_win.h"
#include "layoutfile/PathListing.h"
#include "resources/resource.h"

namespace {

size_t pixelBytes(const ImageData* image) {
    return image && hasPixels(*image) ? imageStride(*image) * static_cast<size_t>(image->height) : 0;
}

}  // namespace

// The listing replaces the help text for the rest of the run. It goes in
// with one WM_SETTEXT, and the edit control's limit is lifted first, so no
// number or length of paths is cut short.
void ViewManager::listPaths() {
    HWND help = resources->helpWindow;
    if (!help) return;
    std::vector<ListedImage> images;
    images.reserve(views.size());
    for (const std::unique_ptr<ImageView>& view : views) {
        images.push_back({view->imagePath(), pixelBytes(view->shownPicture())});
    }
    HWND edit = GetDlgItem(help, IDC_HELP_TEXT);
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextW(edit, toWide(pathListingText(executableDirectory, images)).c_str());
    ShowWindow(help, SW_SHOW);
}
