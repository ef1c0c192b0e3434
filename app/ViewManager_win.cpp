#include "app/ViewManager_win.h"

#include <algorithm>
#include <cstring>

#include "app/SharedSettings.h"
#include "view/ImageView_win.h"

ViewManager::ViewManager() : processId(GetCurrentProcessId()) {}

// The process ends right after: the windows are not destroyed one by one.
ViewManager::~ViewManager() = default;

void ViewManager::setup(HINSTANCE programInstance) { instance = programInstance; }

HWND ViewManager::openImage(HINSTANCE programInstance, const char* path, int showCommand) {
    auto view = std::make_unique<ImageView>();
    view->owner = this;
    if (!view->create(programInstance, path, showCommand)) return nullptr;
    HWND window = view->hwnd;
    views.push_back(std::move(view));
    return window;
}

void ViewManager::closeImage(ImageView* view) {
    HWND window = view->hwnd;
    const bool wasSplash = view->isSplash != 0;
    view->sink();  // the focus passes to the next image, not to another program
    view->detachWindow();
    DestroyWindow(window);
    views.erase(std::find_if(views.begin(), views.end(),
                             [view](const std::unique_ptr<ImageView>& v) { return v.get() == view; }));
    if (views.empty() && !(gSettings && gSettings->stayOpen) && !wasSplash) PostQuitMessage(0);
}

HWND ViewManager::topImageWindow() const {
    if (views.empty()) return nullptr;
    for (HWND window = GetWindow(views.front()->hwnd, GW_HWNDFIRST); window;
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
