#include "app/ViewManager_win.h"

#include <algorithm>
#include <cstring>

ViewManager::ViewManager(const ProgramResources& programResources, SharedSettings& sharedSettings)
    : resources(&programResources), settings(&sharedSettings), processId(GetCurrentProcessId()) {}

// The process ends right after: the windows are not destroyed one by one.
ViewManager::~ViewManager() = default;

HWND ViewManager::openImage(const char* path, int showCommand) {
    std::unique_ptr<ImageView> view = ImageView::create(this, *resources, *settings, path, showCommand);
    if (!view) return nullptr;
    HWND window = view->window();
    views.push_back(std::move(view));
    return window;
}

void ViewManager::openDroppedImage(const char* path) { openImage(path, SW_SHOW); }

// The icon bar comes next; until it exists an image window's focus asks
// nothing of the manager.
void ViewManager::iconBarFocus(bool, HWND) {}

void ViewManager::closeImage(ImageView* view) {
    HWND window = view->window();
    const bool wasSplash = view->showsSplash();
    view->sink();  // the focus passes to the next image, not to another program
    view->detachWindow();
    DestroyWindow(window);
    views.erase(std::find_if(views.begin(), views.end(),
                             [view](const std::unique_ptr<ImageView>& v) { return v.get() == view; }));
    if (views.empty() && !settings->stayOpen && !wasSplash) PostQuitMessage(0);
}

HWND ViewManager::topImageWindow() const {
    if (views.empty()) return nullptr;
    for (HWND window = GetWindow(views.front()->window(), GW_HWNDFIRST); window;
         window = GetWindow(window, GW_HWNDNEXT)) {
        DWORD windowProcess = 0;
        GetWindowThreadProcessId(window, &windowProcess);
        if (windowProcess != processId) continue;
        char title[31];
        GetWindowTextA(window, title, sizeof title);
        if (std::strcmp(title, kImageWindowTitle) == 0) return window;
    }
    return nullptr;
}
