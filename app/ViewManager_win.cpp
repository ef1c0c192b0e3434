#include "app/ViewManager_win.h"

#include <algorithm>
#include <cstring>

#include "slideshow/SlideShowTiming.h"

ViewManager::ViewManager(const ProgramResources& programResources, SharedSettings& sharedSettings)
    : resources(&programResources), settings(&sharedSettings), processId(GetCurrentProcessId()) {}

// The views go first, then the bar, then the menu the bar's window owned.
// The process ends right after: the image windows are not destroyed one by one.
ViewManager::~ViewManager() {
    views.clear();
    iconBar.reset();
    if (menuResource) DestroyMenu(menuResource);
}

HWND ViewManager::openImage(const char* path, int showCommand) {
    std::unique_ptr<ImageView> view = ImageView::create(this, *resources, *settings, path, showCommand);
    if (!view) return nullptr;
    HWND window = view->window();
    views.push_back(std::move(view));
    // The buttons that need two images wake with the second one; doing it
    // again for every later window would repaint the bar each time.
    if (views.size() == 2) setMultiImageButtons(true);
    return window;
}

void ViewManager::openDroppedImage(const char* path) { openImage(path, SW_SHOW); }

// Whenever an image window takes the focus the bar shows again, as it was,
// without taking the activation.
void ViewManager::iconBarFocus(bool gained, HWND) {
    if (gained && iconBar) ShowWindow(iconBar->window(), SW_SHOWNA);
}

void ViewManager::closeImage(ImageView* view) {
    interruptDissolve();  // a dissolve must not outlive its picture
    HWND window = view->window();
    const bool wasSplash = view->showsSplash();
    view->sink();  // the focus passes to the next image, not to another program
    view->detachWindow();
    DestroyWindow(window);
    views.erase(std::find_if(views.begin(), views.end(),
                             [view](const std::unique_ptr<ImageView>& v) { return v.get() == view; }));
    if (views.empty()) {
        // The splash never ends the program: the bar stays, ready for drops.
        if (!settings->stayOpen && !wasSplash) PostQuitMessage(0);
        return;
    }
    if (settings->slideShowOn && settings->dissolveOn) startDissolve();
    if (views.size() == 1) setMultiImageButtons(false);
}

void ViewManager::setMultiImageButtons(bool isActive) {
    if (!iconBar) return;
    for (int button : multiImageButtons) {
        if (isActive) {
            iconBar->activateButton(button);
        } else {
            iconBar->deactivateButton(button);
        }
    }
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
